// The program itself, started where there is no display at all (a terminal over SSH).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace Tolvane::App {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string output;
};

// The tolvane program of the same build: the test programs sit in tests/ below it.
fs::path Program() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "tolvane"; }

// Runs it with no display and no video driver asked for; `timeout` ends a run that would go on
// for ever (status 124). Under the sanitizers the child's leak check is off: the graphics driver
// it unloads at exit keeps allocations that can no longer be named, so they cannot be suppressed
// (this test program's own leak check still covers our code).
Outcome RunWithoutDisplay(const std::string& flags) {
  const fs::path prefs =
      fs::temp_directory_path() / ("tolvane-no-display-prefs-" + std::to_string(::getpid()) + ".json");
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 timeout 20 " +
      Program().string() + " --prefs " + prefs.string() + " " + flags + " 2>&1";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
  const int status = ::pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove(prefs);
  return outcome;
}

TEST(NoDisplay, AnEndlessWindowedRunSaysSoAndFailsWhileABoundedOneRuns) {
  if (!fs::exists(Program())) GTEST_SKIP() << "the tolvane program is not built";
  const Outcome endless = RunWithoutDisplay("--sandbox");
  EXPECT_EQ(endless.status, 1) << endless.output;
  EXPECT_NE(endless.output.find("no display found"), std::string::npos) << endless.output;
  EXPECT_NE(endless.output.find("--headless"), std::string::npos) << endless.output;

  for (const char* bounded : {"--sandbox --frames 2", "--seconds 0.05"}) {
    const Outcome run = RunWithoutDisplay(bounded);
    EXPECT_EQ(run.status, 0) << bounded << ": " << run.output;
    EXPECT_EQ(run.output.find("no display found"), std::string::npos) << bounded;
  }
}

}  // namespace
}  // namespace Tolvane::App
