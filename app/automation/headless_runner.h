#pragma once
// Runs the frame loop without a window at a fixed frame time, for tests and automation.
#include <cstdint>
#include <functional>
#include <optional>

namespace Engine {
class World;
}

namespace Tolvane::App {

class FrameStats;
class RaceRecorder;

struct HeadlessLimits {
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
};

inline constexpr float HeadlessFrameTime = 1.0f / 60.0f;

// Asked before every frame (a script queues its input there); false ends the run as a limit does.
using BeforeFrameHook = std::function<bool()>;

// Runs frames until a limit is reached, the world asks to quit or `beforeFrame` says no more,
// then raises the quit notification so components can save. Returns the number of frames run.
// With `stats`, the time each frame took is recorded there; with `recorder`, each frame's input and
// time step are written down.
std::uint64_t RunHeadless(Engine::World& world, const HeadlessLimits& limits, FrameStats* stats = nullptr,
                          const BeforeFrameHook& beforeFrame = {}, RaceRecorder* recorder = nullptr);

}  // namespace Tolvane::App
