#include "app/headless_runner.h"

#include "engine/core/world.h"

namespace Tolvane::App {

std::uint64_t RunHeadless(Engine::World& world, const HeadlessLimits& limits) {
  std::uint64_t frames = 0;
  auto limitReached = [&] {
    if (limits.frames && frames >= *limits.frames) return true;
    // A small tolerance so 60 frames of 1/60 s count as one second.
    if (limits.seconds && world.GetTime().GameTime() + 1e-9 >= *limits.seconds) return true;
    return false;
  };
  while (!limitReached() && !world.QuitRequested()) {
    world.RunFrame(HeadlessFrameTime);
    ++frames;
  }
  world.NotifyApplicationQuit();
  return frames;
}

}  // namespace Tolvane::App
