#pragma once
// Messages about what the engine and the game are doing, each tagged with a level and the name of
// the object it concerns ("[Error] Barricade: ..."). The World owns one Log; code without a world at
// hand (loaders, storage, the front end) uses the process-wide default through LogError() and friends.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Receives every message at or above the minimum level. `context` may be empty.
using LogSink = std::function<void(LogLevel level, std::string_view context, std::string_view message)>;

class Log {
 public:
  // Puts back the sink that was current before SetSink when it goes out of scope. Scopes are meant
  // to nest: end them in the reverse order of their creation.
  class [[nodiscard]] SinkScope {
   public:
    SinkScope(const SinkScope&) = delete;
    SinkScope& operator=(const SinkScope&) = delete;
    SinkScope(SinkScope&& other) noexcept;
    SinkScope& operator=(SinkScope&&) = delete;
    ~SinkScope();

   private:
    friend class Log;
    SinkScope(Log& log, std::shared_ptr<const LogSink> previous);
    Log* _log;
    std::shared_ptr<const LogSink> _previous;
  };

  // Starts writing to the console at level Info and above.
  Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Write(LogLevel level, std::string_view context, std::string_view message) const;
  void Debug(std::string_view context, std::string_view message) const;
  void Info(std::string_view context, std::string_view message) const;
  void Warning(std::string_view context, std::string_view message) const;
  void Error(std::string_view context, std::string_view message) const;

  void SetMinimumLevel(LogLevel level);
  LogLevel MinimumLevel() const;
  bool IsEnabled(LogLevel level) const;

  // Sends messages to `sink` until the returned scope ends. An empty sink drops them.
  SinkScope SetSink(LogSink sink);

  // "[Warning] Barricade: message", or "[Warning] message" without a context.
  static std::string Format(LogLevel level, std::string_view context, std::string_view message);
  // The default sink: warnings and errors to stderr, the rest to stdout.
  static void WriteToConsole(LogLevel level, std::string_view context, std::string_view message);

 private:
  void ReplaceSink(std::shared_ptr<const LogSink> sink);

  // Guards the sink pointer only; sinks run outside the lock so that a sink may log.
  mutable std::mutex _mutex;
  std::shared_ptr<const LogSink> _sink;
  std::atomic<LogLevel> _minimumLevel{LogLevel::Info};
};

// The process-wide log for code that has no World.
Log& DefaultLog();

void LogDebug(std::string_view context, std::string_view message);
void LogInfo(std::string_view context, std::string_view message);
void LogWarning(std::string_view context, std::string_view message);
void LogError(std::string_view context, std::string_view message);

}  // namespace Engine
