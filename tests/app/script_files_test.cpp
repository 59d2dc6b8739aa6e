// Plays every script under tests/app/scripts with the real tolvane program. A script's first
// comment lines say how to run it and what must come of it:
//   # run: --headless --sandbox      the flags (the saved game always goes to a scratch folder)
//   # exit: 3                        the exit status (0 when not given)
//   # stderr: line 4: expected       text the error output must hold
//   # creates: shot.png              a file the run must leave in its folder
//   # prefs: three_keys.json         start from this saved game (a file beside the script)
//   # saved: /Level 2                the saved record on disk afterwards holds this JSON value
//   # kept: settings_music "false"   the preference file on disk holds this text under this key,
//                                    beside the record
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace Tolvane::App {
namespace {

namespace fs = std::filesystem;

struct Expectations {
  std::string flags;
  int exit = 0;
  std::vector<std::string> stderrHolds;
  std::vector<std::string> creates;
  std::string prefs;
  std::vector<std::pair<std::string, nlohmann::json>> saved;  // JSON pointer, value
  std::vector<std::pair<std::string, nlohmann::json>> kept;   // preference key, value
};

struct RunResult {
  int exit = -1;
  std::string stderrText;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

Expectations ReadHeader(const fs::path& script) {
  Expectations expected;
  std::ifstream file(script);
  std::string line;
  auto value = [&](std::string_view key) -> std::optional<std::string> {
    const std::string prefix = "# " + std::string(key) + ":";
    if (!line.starts_with(prefix)) return std::nullopt;
    const auto start = line.find_first_not_of(' ', prefix.size());
    return start == std::string::npos ? std::string() : line.substr(start);
  };
  while (std::getline(file, line) && line.starts_with("#")) {
    if (auto v = value("run")) expected.flags = *v;
    if (auto v = value("exit")) expected.exit = std::stoi(*v);
    if (auto v = value("stderr")) expected.stderrHolds.push_back(*v);
    if (auto v = value("creates")) expected.creates.push_back(*v);
    if (auto v = value("prefs")) expected.prefs = *v;
    if (auto v = value("saved")) {
      const auto space = v->find(' ');
      expected.saved.emplace_back(v->substr(0, space), nlohmann::json::parse(v->substr(space + 1)));
    }
    if (auto v = value("kept")) {
      const auto space = v->find(' ');
      expected.kept.emplace_back(v->substr(0, space), nlohmann::json::parse(v->substr(space + 1)));
    }
  }
  return expected;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the program in `folder` (made afresh, with `prefs` as its saved game when given) with
// `arguments`.
RunResult RunTolvane(const fs::path& folder, const std::string& arguments, const fs::path& prefs = {}) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (!prefs.empty()) fs::copy_file(prefs, folder / "prefs.json");
  // Windows open on the offscreen driver, never on the desktop of whoever runs the tests. A
  // windowed program unloads the graphics driver before a sanitizer build's leak check, which
  // then cannot tell the driver's lifelong allocations from ours: that check is left to the
  // in-process window tests, where the suppressions can name the driver.
  const bool windowed = arguments.find("--headless") == std::string::npos;
  const std::string command = "cd " + Quoted(folder.string()) + " && SDL_VIDEODRIVER=offscreen " +
                              (windowed ? "ASAN_OPTIONS=detect_leaks=0 " : "") + Quoted(TOLVANE_BINARY) +
                              " --prefs prefs.json " + arguments + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  RunResult result;
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.stderrText = ReadAll(folder / "err.txt");
  return result;
}

// Per process, so two builds testing at once keep apart.
fs::path ScratchRoot() {
  return fs::temp_directory_path() / ("tolvane_script_files." + std::to_string(::getpid()));
}
fs::path ScratchFolder(const std::string& name) { return ScratchRoot() / name; }

// The save record as the preference file in `folder` holds it, or null.
nlohmann::json SavedRecord(const fs::path& folder) {
  const auto prefs = nlohmann::json::parse(ReadAll(folder / "prefs.json"), nullptr, false);
  if (!prefs.is_object() || !prefs.contains("game_savedata") || !prefs["game_savedata"].is_string()) return nullptr;
  return nlohmann::json::parse(prefs["game_savedata"].get<std::string>(), nullptr, false);
}

// The whole preference file in `folder`, or null.
nlohmann::json PreferenceFile(const fs::path& folder) {
  return nlohmann::json::parse(ReadAll(folder / "prefs.json"), nullptr, false);
}

struct ScriptFiles : ::testing::Test {
  static void TearDownTestSuite() { fs::remove_all(ScratchRoot()); }
};

TEST_F(ScriptFiles, EachEndsAsItsHeaderSays) {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(fs::path(TOLVANE_SOURCE_DIR) / "tests/app/scripts")) {
    if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  ASSERT_FALSE(scripts.empty());
  for (const fs::path& script : scripts) {
    const Expectations expected = ReadHeader(script);
    const fs::path folder = ScratchFolder(script.stem().string());
    const fs::path prefs = expected.prefs.empty() ? fs::path() : script.parent_path() / expected.prefs;
    const RunResult run = RunTolvane(folder, expected.flags + " --script " + Quoted(script.string()), prefs);
    EXPECT_EQ(run.exit, expected.exit) << script.filename() << " said:\n" << run.stderrText;
    for (const std::string& text : expected.stderrHolds) {
      EXPECT_NE(run.stderrText.find(text), std::string::npos)
          << script.filename() << ": the error output lacks '" << text << "':\n"
          << run.stderrText;
    }
    for (const std::string& name : expected.creates) {
      EXPECT_TRUE(fs::is_regular_file(folder / name) && fs::file_size(folder / name) > 0)
          << script.filename() << " left no " << name;
    }
    if (!expected.saved.empty()) {
      const nlohmann::json record = SavedRecord(folder);
      ASSERT_TRUE(record.is_object()) << script.filename() << ": no save record on disk";
      for (const auto& [pointer, value] : expected.saved) {
        const nlohmann::json::json_pointer at(pointer);
        EXPECT_TRUE(record.contains(at) && record[at] == value)
            << script.filename() << ": saved " << pointer << " is " << (record.contains(at) ? record[at].dump() : "missing")
            << ", not " << value.dump();
      }
    }
    if (!expected.kept.empty()) {
      const nlohmann::json file = PreferenceFile(folder);
      ASSERT_TRUE(file.is_object()) << script.filename() << ": no preference file on disk";
      for (const auto& [key, value] : expected.kept) {
        EXPECT_TRUE(file.contains(key) && file[key] == value)
            << script.filename() << ": kept " << key << " is " << (file.contains(key) ? file[key].dump() : "missing")
            << ", not " << value.dump();
      }
    }
  }
}

TEST_F(ScriptFiles, DumpWritesTheStateAtExit) {
  const fs::path folder = ScratchFolder("dump_at_exit");
  const RunResult run = RunTolvane(folder, "--headless --sandbox --frames 12 --dump out/state.json");
  ASSERT_EQ(run.exit, 0) << run.stderrText;
  const nlohmann::json state = nlohmann::json::parse(ReadAll(folder / "out/state.json"));
  EXPECT_EQ(state["frame"], 12);
  EXPECT_EQ(state["sandbox"]["camera"], "ChaseCamera");
}

TEST_F(ScriptFiles, AMissingScriptIsAClearError) {
  const RunResult run = RunTolvane(ScratchFolder("missing"), "--headless --script absent.txt");
  EXPECT_EQ(run.exit, 2);
  EXPECT_NE(run.stderrText.find("absent.txt: no such script file"), std::string::npos) << run.stderrText;
}

}  // namespace
}  // namespace Tolvane::App
