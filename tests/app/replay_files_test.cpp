// Records runs of the real tolvane program and plays them back: a race the autopilot plays,
// headless and in a window, must replay to the same hashes with nothing but the recording; an edit
// or a cut must be reported as such.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Tolvane::App {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exit = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// How many frames a line of a recording runs.
int FramesOn(const std::string& line) {
  if (!line.starts_with("frame ")) return 0;
  std::istringstream words(line.substr(6));
  float step = 0.0f;
  int count = 1;
  words >> step >> count;
  return count;
}

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream file(path);
  for (const std::string& line : lines) file << line << "\n";
}

struct ReplayFiles : ::testing::Test {
  // Per process, so two builds testing at once keep apart.
  static fs::path Folder() {
    return fs::temp_directory_path() / ("tolvane_replay_files." + std::to_string(::getpid()));
  }
  static void SetUpTestSuite() {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
  }
  static void TearDownTestSuite() { fs::remove_all(Folder()); }

  static RunResult Run(const std::string& arguments) {
    // A windowed program unloads the graphics driver before a sanitizer build's leak check, which
    // cannot then tell the driver's lifelong allocations from ours (see script_files_test.cpp).
    const bool windowed =
        arguments.find("--headless") == std::string::npos && arguments.find("--replay") == std::string::npos;
    const std::string command = "cd '" + Folder().string() + "' && SDL_VIDEODRIVER=offscreen " +
                                (windowed ? "ASAN_OPTIONS=detect_leaks=0 " : "") + "'" + TOLVANE_BINARY +
                                "' " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(Folder() / "out.txt"),
            ReadAll(Folder() / "err.txt")};
  }

  // Twelve seconds of level 4 played by the autopilot, recorded headless; made once for the tests
  // that edit it.
  static constexpr const char* RaceFlags = "--headless --level 4 --autopilot 0.5 --seed 7 --seconds 12";
  static const std::string& HeadlessRace() {
    static const std::string text = [] {
      fs::remove(Folder() / "race.json");
      const RunResult run = Run(std::string(RaceFlags) + " --prefs race.json --record race.txt");
      EXPECT_EQ(run.exit, 0) << run.err;
      return ReadAll(Folder() / "race.txt");
    }();
    return text;
  }
};

TEST_F(ReplayFiles, AHeadlessRaceReplaysToTheSameHashes) {
  const std::string recorded = HeadlessRace();
  ASSERT_NE(recorded.find("\nhash 12 "), std::string::npos) << recorded.substr(0, 2000);
  // The player's finger went through the queue: the autopilot drags with its own pointer.
  EXPECT_NE(recorded.find("\nmove 7 "), std::string::npos);
  const RunResult replay = Run("--replay race.txt");
  EXPECT_EQ(replay.exit, 0) << replay.err;
  EXPECT_NE(replay.out.find("the replay matched the recording"), std::string::npos) << replay.out;
  // The same command records the same file: nothing in the run depends on the clock or on addresses.
  fs::remove(Folder() / "again.json");
  ASSERT_EQ(Run(std::string(RaceFlags) + " --prefs again.json --record again.txt").exit, 0);
  EXPECT_EQ(ReadAll(Folder() / "again.txt"), recorded);
}

TEST_F(ReplayFiles, AWindowedRunWithItsOwnFrameStepsReplaysHeadless) {
  fs::remove(Folder() / "window.json");
  const RunResult run =
      Run("--prefs window.json --level 2 --autopilot 1 --seed 3 --frames 90 --record window.txt");
  ASSERT_EQ(run.exit, 0) << run.err;
  const std::string recorded = ReadAll(Folder() / "window.txt");
  // The window's own size, which is not the headless one, goes with the recording.
  EXPECT_NE(recorded.find("\nscreen "), std::string::npos);
  EXPECT_NE(recorded.find("\"Level\":2"), std::string::npos);
  const RunResult replay = Run("--replay window.txt");
  EXPECT_EQ(replay.exit, 0) << replay.err << "\n" << recorded.substr(0, 2000);
}

TEST_F(ReplayFiles, AScriptedRunReplaysWithItsShortcutAndEndsWithItsRace) {
  // The script's finger, its typing and its `complete` are all in the recording, and --races ends
  // the run at the end of the race although the script would wait on.
  std::ofstream(Folder() / "steps.txt") << "frames 3\n"
                                           "tap StartButton\n"
                                           "until /level/running == true 2\n"
                                           "drag 540 700 640 1000 1\n"
                                           "complete bot\n"
                                           "wait 30\n";
  fs::remove(Folder() / "scripted.json");
  const RunResult run =
      Run("--headless --prefs scripted.json --seed 5 --races 1 --script steps.txt --record scripted.txt");
  EXPECT_EQ(run.exit, 3) << "the wait is cut short: " << run.err;
  const std::string recorded = ReadAll(Folder() / "scripted.txt");
  EXPECT_NE(recorded.find("\ncomplete bot\n"), std::string::npos);
  EXPECT_NE(recorded.find("\nmove 0 "), std::string::npos);
  const RunResult replay = Run("--replay scripted.txt --dump replayed.json");
  EXPECT_EQ(replay.exit, 0) << replay.err;
  EXPECT_NE(ReadAll(Folder() / "replayed.json").find("\"completed\": \"Blue\""), std::string::npos);
}

TEST_F(ReplayFiles, AnEditedEventIsFoundAtTheFirstSecondItChanges) {
  std::vector<std::string> lines = Lines(HeadlessRace());
  // A move of the finger after second 5 with a few frames to act before the next hash.
  std::size_t edited = 0;
  std::string nextHash;
  bool pastFive = false;
  for (std::size_t i = 0; i < lines.size() && !edited; ++i) {
    pastFive = pastFive || lines[i].starts_with("hash 5 ");
    if (!pastFive || !lines[i].starts_with("move 7 ")) continue;
    int frames = 0;
    std::size_t j = i + 1;
    for (; j < lines.size() && !lines[j].starts_with("hash "); ++j) frames += FramesOn(lines[j]);
    if (j < lines.size() && frames >= 3) {
      edited = i;
      nextHash = lines[j].substr(5, lines[j].find(' ', 5) - 5);
    }
  }
  ASSERT_NE(edited, 0u) << "no finger move to edit";
  lines[edited] = "move 7 100 100";  // the finger swung hard to the left and down
  WriteLines(Folder() / "edited.txt", lines);
  const RunResult replay = Run("--replay edited.txt");
  EXPECT_EQ(replay.exit, 4);
  EXPECT_NE(replay.err.find(": second " + nextHash + " differs: recorded "), std::string::npos) << replay.err;
}

TEST_F(ReplayFiles, ACutRecordingIsRefusedNamingTheLine) {
  const std::string recorded = HeadlessRace();
  const std::string cut = recorded.substr(0, recorded.size() / 2);
  std::ofstream(Folder() / "cut.txt") << cut;
  const std::size_t lastLine = Lines(cut).size();
  const RunResult replay = Run("--replay cut.txt");
  EXPECT_EQ(replay.exit, 2);
  EXPECT_NE(replay.err.find("tolvane: cut.txt: line " + std::to_string(lastLine) + ": "), std::string::npos)
      << replay.err;
}

}  // namespace
}  // namespace Tolvane::App
