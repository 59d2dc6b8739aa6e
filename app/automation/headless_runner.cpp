/*
 * Runs frames back to back at a fixed time step until a limit, the world or the hook ends the run.
 * With no limit set, only the last two can stop it.
 */
#include "app/automation/headless_runner.h"

#include <chrono>

#include "app/render/frame_stats.h"
#include "app/automation/race_recorder.h"
#include "engine/core/world.h"

namespace Tolvane::App {

std::uint64_t RunHeadless(Engine::World& world, const HeadlessLimits& limits, FrameStats* stats,
                          const BeforeFrameHook& beforeFrame, RaceRecorder* recorder) {
  std::uint64_t frames = 0;
  // Tested before each frame, so a limit of 0 frames runs none.
  auto limitReached = [&] {
    if (limits.frames && frames >= *limits.frames) return true;
    // A small tolerance so 60 frames of 1/60 s count as one second.
    if (limits.seconds && world.GetTime().GameTime() + 1e-9 >= *limits.seconds) return true;
    return false;
  };
  while (!limitReached() && !world.QuitRequested()) {
    if (beforeFrame && !beforeFrame()) break;
    const auto start = std::chrono::steady_clock::now();
    // Must follow the hook, which may queue input that the recording of this frame has to hold.
    if (recorder) recorder->BeforeFrame(HeadlessFrameTime);
    world.RunFrame(HeadlessFrameTime);
    if (recorder) recorder->AfterFrame();
    ++frames;
    if (stats) {
      stats->Record(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), 0);
    }
  }
  world.NotifyApplicationQuit();
  return frames;
}

}  // namespace Tolvane::App
