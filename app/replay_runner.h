#pragma once
// Plays a recording back on a world started the way the recording says (its seed, its save
// record): the recorded input goes onto the interface's input queue before the frame it stood
// before, each frame runs with its recorded time step at the recorded screen size, and at every
// recorded hash the state's hash now is compared with it. Nothing else drives the game: no
// autopilot, no script, no window.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/recording.h"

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
  // Where the replay first parted from the recording: the second whose hash differs (none when
  // the end differs, or an entry could not be replayed), and the line of the file that says so.
  std::optional<std::uint64_t> second;
  int line = 0;
  std::string difference;  // empty when everything matched

  bool Matched() const { return difference.empty(); }
};

// Exit statuses of `tolvane --replay`: a bad recording is 2 like every bad input.
inline constexpr int ReplayDiffersStatus = 4;

// Runs the recording to its end or to the first difference. The quit notification is raised at
// the end, as the recorded run raised it before its last hash.
ReplayOutcome ReplayRecording(Engine::World& world, const Recording& recording, const ReplayHooks& hooks);

}  // namespace Tolvane::App
