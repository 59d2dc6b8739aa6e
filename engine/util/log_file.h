#pragma once
// A run's log on disk: every message of the process-wide log also goes into <folder>/<name>.log,
// one line each, flushed as it is written so that nothing is lost when the process dies. Opening
// it keeps the previous runs' logs as <name>.1.log (the last run) and <name>.2.log (the one
// before); older ones are dropped.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/log.h"
#include "engine/util/result.h"

namespace Engine {

class LogFile {
 public:
  // This run's log and the two before it.
  static constexpr int KeptRuns = 3;

  // Moves the older logs along and starts a new one. Fails (with the path and the reason) when the
  // folder cannot be made or the file cannot be opened; the older logs are then left as they were
  // as far as the moves got.
  static Result<LogFile> Open(const std::filesystem::path& folder, std::string_view name);

  LogFile(LogFile&&) noexcept = default;
  LogFile& operator=(LogFile&&) noexcept = default;
  ~LogFile();

  const std::filesystem::path& Path() const { return _path; }

  // One line, "[Level] context: message", written through at once.
  void Write(LogLevel level, std::string_view context, std::string_view message);
  void WriteLine(std::string_view line);

  // Sends every message of `log` to this file as well as to the console, until the scope ends.
  // The file must outlive the scope.
  [[nodiscard]] Log::SinkScope Capture(Log& log);

  // <folder>/<name>.log, or with a run number for the older ones (<name>.1.log, ...).
  static std::filesystem::path RunPath(const std::filesystem::path& folder, std::string_view name, int run);

 private:
  struct Closer {
    void operator()(std::FILE* file) const;
  };
  LogFile(std::filesystem::path path, std::FILE* file);

  std::filesystem::path _path;
  std::unique_ptr<std::FILE, Closer> _file;
};

}  // namespace Engine
