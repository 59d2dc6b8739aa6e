/*
 * Tests LogFile against real files on disk: what remains after repeated runs, when a captured
 * message reaches the file, and how an impossible folder is reported. The fixture works out a
 * folder path from the process id and the test name but doesn't create it, so a first Open has to.
 * Text is read back through a separate stream, which sees what has already left the log's own
 * buffers.
 */
#include "engine/util/log_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Engine {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              ("tolvane_log_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run can leave its folder behind and process ids come round again, so old files are
    // cleared first.
    std::filesystem::remove_all(_folder);
  }
  void TearDown() override { std::filesystem::remove_all(_folder); }

  // Opens the log as a new run would and writes one line naming the run.
  void Run(int run) {
    // The result is local to the call, so it is destroyed before the next run opens the same name.
    auto log = LogFile::Open(_folder, "game");
    ASSERT_TRUE(log) << log.Error();
    log.Value().WriteLine("run " + std::to_string(run));
  }

  std::filesystem::path _folder;
};

TEST_F(LogFileTest, KeepsTheLastThreeRunsNewestFirst) {
  for (int run = 1; run <= 5; ++run) Run(run);
  EXPECT_EQ(ReadFile(_folder / "game.log"), "run 5\n");
  EXPECT_EQ(ReadFile(_folder / "game.1.log"), "run 4\n");
  EXPECT_EQ(ReadFile(_folder / "game.2.log"), "run 3\n");
  EXPECT_FALSE(std::filesystem::exists(_folder / "game.3.log"));
}

TEST_F(LogFileTest, AFirstRunMakesTheFolderAndLeavesNoOlderFiles) {
  Run(1);
  EXPECT_EQ(ReadFile(_folder / "game.log"), "run 1\n");
  EXPECT_FALSE(std::filesystem::exists(_folder / "game.1.log"));
}

TEST_F(LogFileTest, CapturedMessagesAreOnDiskAtOnceAndStopWithTheScope) {
  auto opened = LogFile::Open(_folder, "game");
  ASSERT_TRUE(opened) << opened.Error();
  LogFile& file = opened.Value();
  Log log;
  {
    auto scope = file.Capture(log);
    log.Warning("Barricade", "closed early");
    // Read while the file is still open: a crash right after must not lose the line.
    EXPECT_EQ(ReadFile(file.Path()), "[Warning] Barricade: closed early\n");
  }
  log.Error("Barricade", "not captured");
  EXPECT_EQ(ReadFile(file.Path()), "[Warning] Barricade: closed early\n");
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeIsAFailureNamingIt) {
  std::filesystem::create_directories(_folder);
  // The temporary stream closes at the end of the statement, leaving a plain file where Open would
  // need a folder.
  std::ofstream(_folder / "taken") << "a file, not a folder";
  const auto log = LogFile::Open(_folder / "taken" / "logs", "game");
  ASSERT_FALSE(log);
  EXPECT_NE(log.Error().find((_folder / "taken" / "logs").string()), std::string::npos) << log.Error();
}

}  // namespace
}  // namespace Engine
