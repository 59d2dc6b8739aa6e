#pragma once
// The flags of the tolvane program.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace Tolvane::App {

struct CommandLine {
  bool headless = false;
  std::optional<std::uint64_t> frames;  // stop after this many frames
  std::optional<double> seconds;        // stop after this much game time
  std::optional<std::uint64_t> seed;
  std::optional<std::string> prefsPath;
  std::optional<std::string> screenshotPath;
  std::optional<std::string> scriptPath;  // play this script (see app/automation/script.h)
  std::optional<std::string> dumpPath;    // write the game's state here at exit
  std::optional<float> autopilot;         // the autopilot's skill, 0..1, when it plays the race
  std::optional<int> level;               // start at this level (the save record takes it)
  std::optional<std::uint64_t> races;     // stop once this many races have ended
  std::optional<std::string> recordPath;  // write a recording of the run here (app/automation/recording.h)
  std::optional<std::string> replayPath;  // play this recording back headless instead
  // The window's size in points instead of 540x960, for a look at other phone shapes.
  std::optional<std::pair<int, int>> windowSize;
  bool stats = false;
  bool sandbox = false;  // show the sandbox scene
  bool help = false;
};

struct CommandLineResult {
  std::optional<CommandLine> options;  // empty when the arguments are wrong
  std::string error;                   // what was wrong, for the user
};

// Parses argv without the program name. Accepts "--flag value" and "--flag=value".
CommandLineResult ParseCommandLine(std::span<const char* const> args);
std::string Usage();
// Whether the run stops by itself (a frame or time limit), so that it is worth running where
// nobody can see the window.
bool RunEndsByItself(const CommandLine& options);
// What to tell someone who started a window that nobody can see, and no way to stop it.
std::string NoDisplayMessage();

}  // namespace Tolvane::App
