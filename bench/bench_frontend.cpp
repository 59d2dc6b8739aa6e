// Frame time of the sandbox in a 540x960 window against a bare clear-and-swap loop, in one run.
// CPU time per frame runs from the start of the frame's events to the end of its GL work (the
// frame is finished before the clock stops; the swap, which would wait for the display, is left
// out). It uses SDL's offscreen driver (Mesa's software rasteriser) unless SDL_VIDEODRIVER names
// another:
//
//   build-bench/bench/bench_frontend [frames]
//
// The sandbox is driven by a drag that circles, so physics, tweens, pickups and particles all run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/frame_stats.h"
#include "app/gl_window.h"
#include "app/sdl_platform.h"
#include "app/windowed_runner.h"
#include "bench/support/allocation_counter.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "examples/sandbox/sandbox_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tolvane::App::FrameStats;

constexpr int WarmUpFrames = 60;

Tolvane::App::WindowSettings BenchWindow() {
  Tolvane::App::WindowSettings window;
  window.width = 540;
  window.height = 960;
  window.vsync = false;
  return window;
}

FrameStats BareLoop(int frames) {
  Tolvane::App::SdlPlatform platform;
  Tolvane::App::GlWindow window(BenchWindow());
  const Tolvane::App::GlApi& gl = window.Gl();
  FrameStats stats;
  for (int i = 0; i < WarmUpFrames + frames; ++i) {
    const Clock::time_point start = Clock::now();
    const Tolvane::App::PixelSize size = window.DrawableSize();
    gl.Viewport(0, 0, size.width, size.height);
    gl.ClearColor(0.8f, 0.87f, 0.95f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Finish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    window.Swap();
    if (i >= WarmUpFrames) stats.Record(ms, 1);
  }
  return stats;
}

FrameStats SandboxLoop(int frames, std::uint64_t& allocationsPerFrame) {
  Engine::World world;
  Sandbox::LoadSandbox(world);
  Tolvane::App::WindowedOptions options;
  options.window = BenchWindow();
  Tolvane::App::WindowedRunner runner(world, options);
  Engine::InputQueue& input = world.Get<Engine::UISystem>().GetInputQueue();
  // A finger held in the middle of the track area, circling around its press point.
  const Engine::Vector2 anchor{270.0f, 600.0f};
  input.Push(Engine::PointerDown{0, anchor});
  for (int i = 0; i < WarmUpFrames; ++i) runner.Step();
  runner.Stats() = FrameStats();
  Bench::AllocationScope allocations;
  for (int i = 0; i < frames; ++i) {
    const float angle = static_cast<float>(i) * 0.02f;
    input.Push(Engine::PointerMove{0, anchor + Engine::Vector2(std::sin(angle), std::cos(angle)) * 60.0f});
    runner.Step();
  }
  allocationsPerFrame = allocations.Count() / static_cast<std::uint64_t>(frames);
  return runner.Stats();
}

void Print(const char* name, const FrameStats& stats) {
  const Tolvane::App::FrameSummary s = stats.Summarise();
  std::printf("%-10s frames %llu  median %.3f ms  p99 %.3f ms  max %.3f ms  draw calls %.1f\n", name,
              static_cast<unsigned long long>(s.frames), s.medianMs, s.p99Ms, s.maxMs, s.meanDrawCalls);
}

}  // namespace

int main(int argc, char** argv) try {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  // The figures that compare across machines are the offscreen ones; a display is used only when
  // asked for by name.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  std::printf("bench_frontend: 540x960, %d frames after %d warm-up, video driver %s\n", frames, WarmUpFrames,
              driver ? driver : "(default)");
  const FrameStats bare = BareLoop(frames);
  std::uint64_t allocations = 0;
  const FrameStats sandbox = SandboxLoop(frames, allocations);
  Print("bare", bare);
  Print("sandbox", sandbox);
  const double ratio = sandbox.Summarise().medianMs / std::max(bare.Summarise().medianMs, 1e-6);
  std::printf("sandbox / bare median: %.2fx; sandbox heap allocations per frame: %llu\n", ratio,
              static_cast<unsigned long long>(allocations));
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "bench_frontend: %s\n", error.what());
  return 1;
}
