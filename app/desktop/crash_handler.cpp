#include "app/desktop/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace Tolvane::App {

namespace {

constexpr std::array CrashSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int MaxFrames = 64;

// Only async-signal-safe calls below: the heap or stdio may be what broke.
int logDescriptor = -1;

void WriteText(int fd, const char* text) {
  if (fd < 0) return;
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t wrote = ::write(fd, text, left);
    if (wrote <= 0) return;
    text += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV (bad memory access)";
    case SIGBUS: return "SIGBUS (bad memory access)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGABRT: return "SIGABRT (aborted)";
    default: return "an unexpected signal";
  }
}

void OnCrash(int signal) {
  std::array<void*, MaxFrames> frames{};
  const int count = ::backtrace(frames.data(), MaxFrames);
  for (int fd : {logDescriptor, STDERR_FILENO}) {
    WriteText(fd, "[Error] tolvane crashed on ");
    WriteText(fd, SignalName(signal));
    WriteText(fd, "; backtrace:\n");
    ::backtrace_symbols_fd(frames.data(), count, fd);
  }
  // SA_RESETHAND put the default action back: raised again, the signal ends the process as it
  // would have (with a core dump where those are on).
  ::raise(signal);
}

// A stack of its own, so that a stack overflow can still be reported.
void UseAlternateStack() {
  static std::array<char, 64 * 1024> stack{};
  stack_t alternate{};
  alternate.ss_sp = stack.data();
  alternate.ss_size = stack.size();
  ::sigaltstack(&alternate, nullptr);
}

}  // namespace

Engine::Status InstallCrashHandler(const std::filesystem::path& logPath) {
  const int fd = ::open(logPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    return Engine::Failure{"cannot open the log " + logPath.string() + " for crash reports: " +
                           std::strerror(errno)};
  }
  if (logDescriptor >= 0) ::close(logDescriptor);
  logDescriptor = fd;
  // The first backtrace loads the unwinder, which allocates: done now, not inside the handler.
  std::array<void*, 1> warmUp{};
  ::backtrace(warmUp.data(), 1);
  UseAlternateStack();
  struct sigaction action{};
  action.sa_handler = OnCrash;
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : CrashSignals) ::sigaction(signal, &action, nullptr);
  return Engine::Ok();
}

}  // namespace Tolvane::App
