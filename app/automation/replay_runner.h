#pragma once
// Plays a recording back on a world started the way the recording says (its seed, its save
// record): the recorded input goes onto the interface's input queue before the frame it stood
// before, each frame runs with its recorded time step at the recorded screen size, and at every
// recorded hash the state's hash now is compared with it. Nothing else drives the game: no
// autopilot, no script, no window.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/automation/recording.h"

namespace Engine {
class World;
}

namespace Tolvane::App {

struct ReplayHooks {
  std::function<std::uint64_t()> stateHash;
  std::function<std::string(std::string_view who)> complete;  // "" on success, else the error
};

struct ReplayOutcome {
  std::uint64_t frames = 0;  // frames run
  // The first second whose hash differs; none when all matched, or when the end of the run or an
  // entry that could not be replayed is where the two parted.
  std::optional<std::uint64_t> second;
  std::string difference;  // what differs, naming the line of the file; empty when all matched

  bool Matched() const { return difference.empty(); }
};

// Exit statuses of `tolvane --replay`: a bad recording is 2 like every bad input.
inline constexpr int ReplayDiffersStatus = 4;

// Runs the recording to its end or to the first difference. The quit notification is raised at
// the end, as the recorded run raised it before its last hash.
ReplayOutcome ReplayRecording(Engine::World& world, const Recording& recording, const ReplayHooks& hooks);

// `tolvane --replay`: loads the recording and replays it on a game of its own, started from the
// recorded seed and save record over a store in memory (the saved game on disk is never touched),
// then writes the state to `dumpPath` when one is given. Says on stdout or stderr how it went and
// returns the exit status: 0 matched, ReplayDiffersStatus, 2 for a bad recording, 1 when the dump
// could not be written.
int ReplayFile(const std::filesystem::path& path, const std::optional<std::string>& dumpPath);

}  // namespace Tolvane::App
