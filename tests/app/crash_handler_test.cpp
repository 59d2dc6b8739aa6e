/*
 * Checks that a crash is reported in the log and still ends the process by its own signal, and
 * that a log which cannot be opened gives an error. Each crash happens in a child process, and the
 * parent then reads the file.
 */
#include "app/desktop/crash_handler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Tolvane::App {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A function of its own, so that the backtrace has a frame to name.
[[gnu::noinline]] void CrashOn(int signal) { ::raise(signal); }

TEST(CrashHandler, ACrashEndsAsItWouldHaveWithTheSignalAndABacktraceInTheLog) {
  const auto log = std::filesystem::temp_directory_path() / ("tolvane_crash_" + std::to_string(::getpid()) + ".log");
  for (const int signal : {SIGSEGV, SIGABRT}) {
    // Starts the file afresh for each signal. The stream closes with this statement, so the line
    // is on disk before the child adds to it.
    std::ofstream(log) << "before the crash\n";
    // If the handler cannot be installed the child leaves with code 3, which is no death by signal
    // and fails the case.
    EXPECT_EXIT(
        {
          if (!InstallCrashHandler(log)) std::_Exit(3);
          CrashOn(signal);
        },
        ::testing::KilledBySignal(signal), "tolvane crashed on");
    const std::string text = ReadFile(log);
    // Searching backwards from position 0 can match only at the very start, so this also shows the
    // old text was kept.
    EXPECT_EQ(text.rfind("before the crash\n[Error] tolvane crashed on ", 0), 0u) << text;
    EXPECT_NE(text.find(signal == SIGSEGV ? "SIGSEGV" : "SIGABRT"), std::string::npos) << text;
    // At least the frame that crashed and the test's own around it.
    EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 4) << text;
  }
  std::filesystem::remove(log);
}

TEST(CrashHandler, ALogThatCannotBeOpenedIsAFailureNamingIt) {
  const auto installed = InstallCrashHandler("/nonexistent/folder/tolvane.log");
  ASSERT_FALSE(installed);
  EXPECT_NE(installed.Error().find("/nonexistent/folder/tolvane.log"), std::string::npos);
}

}  // namespace
}  // namespace Tolvane::App
