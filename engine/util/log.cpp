/*
 * Filters messages by level and hands them to one replaceable sink, the console by default. The
 * level methods and the free functions all end in Write, which checks the atomic minimum level
 * before taking the mutex to fetch the sink. SetSink swaps the sink and gives the previous one to
 * a SinkScope, whose destructor puts it back.
 */
#include "engine/util/log.h"

#include <cstdio>
#include <utility>

namespace Engine {

namespace {

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "Unknown";
}

}  // namespace

Log::SinkScope::SinkScope(Log& log, std::shared_ptr<const LogSink> previous)
    : _log(&log), _previous(std::move(previous)) {}

// Clearing the source's log pointer leaves one scope to do the restoring.
Log::SinkScope::SinkScope(SinkScope&& other) noexcept
    : _log(std::exchange(other._log, nullptr)), _previous(std::move(other._previous)) {}

// The scope holds a plain pointer, so the Log must outlive it. Order matters too: with sinks A
// then B installed, ending A's scope first makes B's scope put A back for good.
Log::SinkScope::~SinkScope() {
  if (_log != nullptr) _log->ReplaceSink(std::move(_previous));
}

Log::Log() : _sink(std::make_shared<const LogSink>(&Log::WriteToConsole)) {}

void Log::Write(LogLevel level, std::string_view context, std::string_view message) const {
  if (!IsEnabled(level)) return;
  // This copy keeps the sink alive through the call even if another thread replaces it meanwhile.
  std::shared_ptr<const LogSink> sink;
  {
    std::lock_guard lock(_mutex);
    sink = _sink;
  }
  // Calling an empty std::function would throw, hence the second test.
  if (sink && *sink) (*sink)(level, context, message);
}

void Log::Debug(std::string_view context, std::string_view message) const {
  Write(LogLevel::Debug, context, message);
}
void Log::Info(std::string_view context, std::string_view message) const {
  Write(LogLevel::Info, context, message);
}
void Log::Warning(std::string_view context, std::string_view message) const {
  Write(LogLevel::Warning, context, message);
}
void Log::Error(std::string_view context, std::string_view message) const {
  Write(LogLevel::Error, context, message);
}

void Log::SetMinimumLevel(LogLevel level) { _minimumLevel.store(level); }
LogLevel Log::MinimumLevel() const { return _minimumLevel.load(); }
// Relies on LogLevel being declared from least to most severe.
bool Log::IsEnabled(LogLevel level) const { return level >= _minimumLevel.load(); }

Log::SinkScope Log::SetSink(LogSink sink) {
  auto replacement = std::make_shared<const LogSink>(std::move(sink));
  std::lock_guard lock(_mutex);
  return SinkScope(*this, std::exchange(_sink, std::move(replacement)));
}

void Log::ReplaceSink(std::shared_ptr<const LogSink> sink) {
  std::lock_guard lock(_mutex);
  _sink = std::move(sink);
}

std::string Log::Format(LogLevel level, std::string_view context, std::string_view message) {
  std::string line;
  // 12 covers the longest decoration: "[", "Warning", "] " and ": ".
  line.reserve(12 + context.size() + message.size());
  line += '[';
  line += LevelName(level);
  line += "] ";
  if (!context.empty()) {
    line += context;
    line += ": ";
  }
  line += message;
  return line;
}

void Log::WriteToConsole(LogLevel level, std::string_view context, std::string_view message) {
  std::string line = Format(level, context, message);
  line += '\n';
  std::FILE* stream = level >= LogLevel::Warning ? stderr : stdout;
  std::fwrite(line.data(), 1, line.size(), stream);
}

Log& DefaultLog() {
  // Built on first use, so it also works during static initialisation.
  static Log log;
  return log;
}

void LogDebug(std::string_view context, std::string_view message) { DefaultLog().Debug(context, message); }
void LogInfo(std::string_view context, std::string_view message) { DefaultLog().Info(context, message); }
void LogWarning(std::string_view context, std::string_view message) {
  DefaultLog().Warning(context, message);
}
void LogError(std::string_view context, std::string_view message) { DefaultLog().Error(context, message); }

}  // namespace Engine
