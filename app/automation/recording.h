#pragma once
// A recording for `tolvane --record` and `--replay`: what a run needs to start again (the seed and
// the saved game it began from) and, in the order they happened, the input the interface was
// handed, each frame's time step and a hash of the game's state at every whole second of game time.
// This is the text side: one entry a line, read back with the line kept for messages. RaceRecorder
// writes it while the game runs; ReplayRecording plays it.
//
// The file is untrusted: a line that does not read, a number out of range, a count too large or a
// file cut short is a failure naming the line ("r.txt: line 12: frame: the time step must be above 0
// and at most 1 s"), never a crash.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/math/vector2.h"
#include "engine/util/result.h"

namespace Tolvane::App {

// An event that stood in the interface's input queue when it was taken.
struct QueuedInput {
  Engine::InputEvent event;
};
// The size the interface and the cameras had for the frames that follow, in pixels.
struct ScreenSize {
  Engine::Vector2 size;
};
// `count` frames in a row ran with this time step and no input between them.
struct FrameStep {
  float deltaTime = 0.0f;
  std::uint32_t count = 1;
};
// The state hash once the frame before reached `second` of game time.
struct SecondHash {
  std::uint64_t second = 0;
  std::uint64_t hash = 0;
};
// The queued input was routed at once, between frames (the window lost focus mid-drag).
struct RoutedBetweenFrames {};
// The app went to the background (true) or came back (false).
struct PauseChange {
  bool paused = false;
};
// A script ended the level at once ("player" or "bot").
struct LevelCompleted {
  std::string who;
};

using RecordedAction = std::variant<QueuedInput, ScreenSize, FrameStep, SecondHash, RoutedBetweenFrames,
                                    PauseChange, LevelCompleted>;

struct RecordedEntry {
  int line = 0;  // 1-based, in the file
  RecordedAction action;
};

struct Recording {
  std::optional<std::uint64_t> seed;  // none: the generator's own starting seed
  std::string saveRecord;             // the save record the run started from, as JSON text
  std::vector<RecordedEntry> entries;
  // From the closing line: how many frames ran and the state's hash after the quit.
  std::uint64_t frames = 0;
  std::uint64_t endHash = 0;
  int endLine = 0;
};

// The first line of every recording; the number goes up when the format changes.
inline constexpr std::string_view RecordingMagic = "tolvane-recording 1";
// Limits on what a recording may hold, so a damaged or hostile file costs little.
inline constexpr std::size_t MaxRecordingBytes = 64u << 20;
inline constexpr std::size_t MaxRecordedEntries = 1000000;   // some fifty hours of a demo
inline constexpr std::size_t MaxRecordedText = 4096;         // bytes of one typed text
inline constexpr std::size_t MaxEventsBetweenFrames = 4096;  // queued before one frame
inline constexpr float MaxRecordedStep = 1.0f;               // seconds, for one frame
inline constexpr std::uint32_t MaxFramesInARow = 1000000;    // on one frame line
// Frames in the whole recording: a small file of long frame lines must not replay for days.
inline constexpr std::uint64_t MaxRecordedFrames = 100000000;  // some nineteen days at 60 per second
inline constexpr float MaxRecordedCoordinate = 1.0e6f;       // pixels, either way

// The lines of a recording, each without its line break.
std::string SeedLine(std::optional<std::uint64_t> seed);
std::string SaveLine(std::string_view saveRecord);
std::string EntryLine(const RecordedAction& action);
std::string EndLine(std::uint64_t frames, std::uint64_t hash);

// A recording's text. A failure names the line: "line 7: unknown entry 'frme'".
Engine::Result<Recording> ParseRecording(std::string_view text);
// The same from a file; a failure starts with the path: "r.txt: line 7: …", "r.txt: no such file".
Engine::Result<Recording> LoadRecording(const std::filesystem::path& path);

// A hash as written in recordings: 16 lowercase hex digits.
std::string HashText(std::uint64_t hash);

}  // namespace Tolvane::App
