/*
 * Rotates numbered log files on disk and writes lines to the newest one. Open shifts the old files
 * up by one number before it creates the new one, and the LogFile it returns owns the stream.
 * Capture puts a sink on a Log that passes messages through Write and WriteLine.
 */
#include "engine/util/log_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace Engine {

void LogFile::Closer::operator()(std::FILE* file) const {
  if (file != nullptr) std::fclose(file);
}

LogFile::LogFile(std::filesystem::path path, std::FILE* file) : _path(std::move(path)), _file(file) {}

LogFile::~LogFile() = default;

std::filesystem::path LogFile::RunPath(const std::filesystem::path& folder, std::string_view name, int run) {
  std::string file(name);
  if (run > 0) file += "." + std::to_string(run);
  return folder / (file + ".log");
}

Result<LogFile> LogFile::Open(const std::filesystem::path& folder, std::string_view name) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Failure{"cannot make the log folder " + folder.string() + ": " + error.message()};
  // The oldest goes first, so that each move lands on a free name.
  std::filesystem::remove(RunPath(folder, name, KeptRuns - 1), error);
  // Goes from older to newer: with three runs kept, .1 moves to .2, then the unnumbered log to .1.
  // In the other order the newest log would land on .1 before that one had moved.
  for (int run = KeptRuns - 2; run >= 0; --run) {
    const std::filesystem::path from = RunPath(folder, name, run);
    if (!std::filesystem::exists(from, error)) continue;
    std::filesystem::rename(from, RunPath(folder, name, run + 1), error);
    if (error) return Failure{"cannot keep the previous log " + from.string() + ": " + error.message()};
  }
  const std::filesystem::path path = RunPath(folder, name, 0);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return Failure{"cannot write the log " + path.string() + ": " + std::strerror(errno)};
  return LogFile(path, file);
}

void LogFile::WriteLine(std::string_view line) {
  // A LogFile that has been moved from holds no stream and drops the line.
  if (!_file) return;
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), _file.get());
  std::fflush(_file.get());
}

void LogFile::Write(LogLevel level, std::string_view context, std::string_view message) {
  WriteLine(Log::Format(level, context, message));
}

Log::SinkScope LogFile::Capture(Log& log) {
  // The sink keeps this object's address, so the LogFile must not be moved while the scope lives.
  return log.SetSink([this](LogLevel level, std::string_view context, std::string_view message) {
    Write(level, context, message);
    // SetSink replaces the current sink, so the console has to be served from here.
    Log::WriteToConsole(level, context, message);
  });
}

}  // namespace Engine
