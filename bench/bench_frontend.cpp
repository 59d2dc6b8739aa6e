// Frame time of the front end in a 540x960 window against a bare clear-and-swap loop, in one run:
// the sandbox, and whole races of the game. CPU time per frame runs from the start of the frame's
// events to the end of its GL work (the frame is finished before the clock stops; the swap, which
// would wait for the display, is left out). It uses SDL's offscreen driver (Mesa's software
// rasteriser) unless SDL_VIDEODRIVER names another:
//
//   build-bench/bench/bench_frontend [sandbox frames=600] [levels=1,6,12] [skill=0.7]
//
// Each level named is raced once (levels=0 races none). BENCH_ALLOCATION_STACKS=N prints where
// the heap allocations of the counted frames come from (see bench/support/allocation_counter.h). Beside each figure stands what it was
// before the shared meshes and instanced draws came in, and the figure we aim for; run it under
// `taskset -c 0,1` for the two-core figure.
//
// The bare frames are drawn in the same window, one after each measured frame, so a busy moment on
// the machine falls on both alike. The sandbox is driven by a drag that circles, so physics,
// tweens, pickups and particles all run. The races are the game as a player starts it, over a
// record in memory: the autopilot taps START and steers, and presses on through the result screens
// to the next level; only the frames of a race are counted, from the tap to the level's end.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/autopilot_driver.h"
#include "app/render/frame_stats.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/sdl_platform.h"
#include "app/desktop/windowed_runner.h"
#include "bench/support/allocation_counter.h"
#include "content/game_content.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "engine/ui/ui_system.h"
#include "content/sandbox/sandbox_scene.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_repository.h"
#include "game/core/level.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tolvane::App::FrameStats;

constexpr int WarmUpFrames = 60;
// A race that has not ended by then is stuck; the bench says so rather than run for ever.
constexpr double MaxRaceSeconds = 300.0;

Tolvane::App::WindowedOptions BenchWindow() {
  Tolvane::App::WindowedOptions options;
  options.window.width = 540;
  options.window.height = 960;
  options.window.vsync = false;
  return options;
}

// What a program that draws nothing costs a frame: clear the window and wait for the GL.
double BareFrame(Tolvane::App::GlWindow& window) {
  const Clock::time_point start = Clock::now();
  const Tolvane::App::GlApi& gl = window.Gl();
  const Tolvane::App::PixelSize size = window.DrawableSize();
  gl.Viewport(0, 0, size.width, size.height);
  gl.ClearColor(0.8f, 0.87f, 0.95f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.Finish();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  window.Swap();
  return ms;
}

struct Measured {
  FrameStats subject;
  FrameStats bare;
  std::vector<double> drawCalls;  // per counted frame
  std::vector<double> triangles;
  std::uint64_t allocations = 0;
  std::uint64_t allocatingFrames = 0;  // counted frames that allocated at all
  double wallSeconds = 0.0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

// What a race frame cost before meshes were drawn instanced, measured by this program (a
// RelWithDebInfo build, the same machine) one draw per mesh part; the goals are the phone's.
struct Baseline {
  int level;
  double drawCalls;
  double kiloTriangles;
  double allocations;  // per frame
};
constexpr Baseline Baselines[] = {{1, 506, 91.5, 3.0}, {6, 556, 55.3, 2.4}, {12, 279, 46.1, 2.3}};
constexpr double DrawCallGoal = 60;
constexpr double KiloTriangleGoal = 40;
constexpr double Level12VersusBareBefore = 16.0, Level12VersusBareGoal = 8;

// With BENCH_ALLOCATION_STACKS=N set, the N commonest call stacks of the heap allocations in
// counted frames are printed after each run.
int AllocationStacksToPrint() {
  const char* n = std::getenv("BENCH_ALLOCATION_STACKS");
  return n ? std::max(0, std::atoi(n)) : 0;
}

// One frame of the runner, and one bare frame after it; both kept when `counted`.
void StepBoth(Tolvane::App::WindowedRunner& runner, Measured& out, bool counted) {
  static const bool sample = AllocationStacksToPrint() > 0;
  const Bench::AllocationScope allocations;
  Bench::SampleAllocationStacks(sample && counted);
  runner.Step();
  Bench::SampleAllocationStacks(false);
  if (counted) {
    out.allocations += allocations.Count();
    out.allocatingFrames += allocations.Count() > 0;
  }
  const double bareMs = BareFrame(runner.Window());
  if (!counted) return;
  out.subject.Record(runner.Stats().Summarise(1).medianMs, runner.GetRenderer().DrawCalls());
  out.drawCalls.push_back(runner.GetRenderer().DrawCalls());
  out.triangles.push_back(static_cast<double>(runner.GetRenderer().Triangles()));
  out.bare.Record(bareMs, 0);
}

Measured SandboxLoop(int frames) {
  Engine::World world;
  Sandbox::LoadSandbox(world);
  Tolvane::App::WindowedRunner runner(world, BenchWindow());
  Engine::InputQueue& input = world.Get<Engine::UISystem>().GetInputQueue();
  // A finger held in the middle of the track area, circling around its press point.
  const Engine::Vector2 anchor{270.0f, 600.0f};
  input.Push(Engine::PointerDown{0, anchor});
  Measured out;
  for (int i = 0; i < WarmUpFrames; ++i) StepBoth(runner, out, false);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    const float angle = static_cast<float>(i) * 0.02f;
    input.Push(Engine::PointerMove{0, anchor + Engine::Vector2(std::sin(angle), std::cos(angle)) * 60.0f});
    StepBoth(runner, out, true);
  }
  out.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  return out;
}

Measured RaceLoop(int level, float skill) {
  Engine::MemoryPreferenceStore store;
  Tolvane::App::AutopilotDriver::Settings settings{skill};
  Engine::World world;
  Engine::Container& project = Engine::SetUpInjection(world);
  project.BindInstance<Engine::PreferenceStore>(store);
  Tolvane::Content::LoadGame(world);
  Tolvane::App::WindowedRunner runner(world, BenchWindow());
  // The record is read in the first frames; the level is set after, as `--level` does.
  for (int i = 0; i < 2; ++i) runner.Step();
  Engine::ProjectContainer(world)->Resolve<Tolvane::CoreLogic::GameDataRepository>().Level = level;
  Tolvane::App::AutopilotDriver autopilot(world, settings, true);
  auto* controller = world.FindFirst<Tolvane::CoreLogic::GameController>();
  if (!controller) throw std::runtime_error("the game scene has no game controller");

  Measured out;
  const Clock::time_point start = Clock::now();
  int completed = 0;
  double raceStart = -1.0;
  while (completed < 1) {
    const Tolvane::CoreLogic::Level* level = controller->CurrentLevel();
    const bool racing = level && !level->CompletedUnit();
    const double now = world.GetTime().GameTime();
    if (racing && raceStart < 0.0) raceStart = now;
    if (!racing && raceStart >= 0.0) {
      raceStart = -1.0;
      ++completed;
      continue;
    }
    if (racing && now - raceStart > MaxRaceSeconds) throw std::runtime_error("a race did not end in time");
    autopilot.BeforeFrame();
    StepBoth(runner, out, racing);
  }
  out.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  return out;
}

void Print(const char* name, const FrameStats& stats) {
  const Tolvane::App::FrameSummary s = stats.Summarise();
  std::printf(
      "%-8s frames %6llu  median %7.3f ms  p99 %7.3f ms (%.2fx median)  max %7.3f ms  draw calls %.1f\n",
      name, static_cast<unsigned long long>(s.frames), s.medianMs, s.p99Ms,
      s.p99Ms / std::max(s.medianMs, 1e-6), s.maxMs, s.meanDrawCalls);
}

double VersusBare(const Measured& m) {
  return m.subject.Summarise().medianMs / std::max(m.bare.Summarise().medianMs, 1e-6);
}

double AllocationsPerFrame(const Measured& m) {
  return static_cast<double>(m.allocations) /
         static_cast<double>(std::max<std::uint64_t>(m.subject.Summarise().frames, 1));
}

void Report(const char* name, const Measured& m) {
  if (const int stacks = AllocationStacksToPrint()) {
    Bench::PrintAllocationStacks(stdout, stacks);
    Bench::ClearAllocationStacks();
  }
  Print("bare", m.bare);
  Print(name, m.subject);
  std::printf("%s / bare median: %.2fx; heap allocations per frame: %.1f; wall time %.1f s\n", name,
              VersusBare(m), AllocationsPerFrame(m), m.wallSeconds);
}

// The race figures of each level against what they were and what we aim for.
void ReportRace(int level, const Measured& m) {
  char name[16];
  std::snprintf(name, sizeof name, "level %d", level);
  Report(name, m);
  const Baseline* before = nullptr;
  for (const Baseline& b : Baselines) {
    if (b.level == level) before = &b;
  }
  const double draws = Median(m.drawCalls);
  const double kiloTriangles = Median(m.triangles) / 1000.0;
  if (before) {
    std::printf("  draw calls median %6.0f   (before %4.0f, goal <= %.0f)\n", draws, before->drawCalls, DrawCallGoal);
    std::printf("  triangles median  %6.1f K (before %4.0f K, goal <= %.0f K)\n", kiloTriangles,
                before->kiloTriangles, KiloTriangleGoal);
  } else {
    std::printf("  draw calls median %6.0f; triangles median %.1f K\n", draws, kiloTriangles);
  }
  if (level == 12) {
    std::printf("  level 12 / bare   %6.2fx  (before %.1fx, goal <= %.0fx)\n", VersusBare(m), Level12VersusBareBefore,
                Level12VersusBareGoal);
    std::printf("  median frame      %6.2f ms (goal <= 16.7 ms under taskset -c 0,1)\n", m.subject.Summarise().medianMs);
  }
  if (before) {
    std::printf("  heap allocations  %6.1f per frame (before %.1f, goal 0); %llu of %llu frames allocated\n",
                AllocationsPerFrame(m), before->allocations, static_cast<unsigned long long>(m.allocatingFrames),
                static_cast<unsigned long long>(m.subject.Summarise().frames));
  }
}

std::vector<int> ParseLevels(const char* text) {
  std::vector<int> levels;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    const int level = std::atoi(item.c_str());
    if (level > 0) levels.push_back(level);
  }
  return levels;
}

}  // namespace

int main(int argc, char** argv) try {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  const std::vector<int> levels = ParseLevels(argc > 2 ? argv[2] : "1,6,12");
  const float skill = argc > 3 ? std::clamp(std::strtof(argv[3], nullptr), 0.0f, 1.0f) : 0.7f;
  // The figures that compare across machines are the offscreen ones; a display is used only when
  // asked for by name.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  std::printf("bench_frontend: 540x960, video driver %s\n", driver ? driver : "(default)");
  std::printf("sandbox: %d frames after %d warm-up\n", frames, WarmUpFrames);
  Report("sandbox", SandboxLoop(frames));
  for (const int level : levels) {
    std::printf("game: a race of level %d, the autopilot at skill %.2f\n", level, static_cast<double>(skill));
    ReportRace(level, RaceLoop(level, skill));
  }
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "bench_frontend: %s\n", error.what());
  return 1;
}
