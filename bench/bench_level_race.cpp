// Whole races of one level, headless, as the game plays them: the game over a preference store in
// memory, the level started with a tap on START, frames of 1/60 s until the level is
// completed. The autopilot plays the player at the skill given, or the player stands idle and the
// three bots race alone. Reported per run: the race's
// simulated length, the wall time it took and their ratio (times real time), and the heap
// allocations made from the end of the first second until the first runner crosses the finish line
// (the frame of the crossing included), with the number of frames that made any: a race should
// make none. Those of the finish that follows (the winner's walk to the wheel or dance, the kicks,
// up to the level's end) are counted on their own.
//
//   build-bench/bench/bench_level_race [level=1] [runs=5] [skill 0..1, or idle=default]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/autopilot_driver.h"
#include "bench/support/allocation_counter.h"
#include "content/game_content.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/memory_preference_store.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_repository.h"
#include "game/core/level.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Tolvane;

constexpr float FRAME = 1.0f / 60.0f;
constexpr double MAX_RACE_SECONDS = 300.0;

struct RaceRun {
  double simulated = 0.0;  // seconds of game time from the start to the completion
  double wallMs = 0.0;
  std::uint64_t raceFrames = 0;         // frames between the first second and the first finisher
  std::uint64_t raceAllocations = 0;    // heap allocations made in those frames
  std::uint64_t allocatingFrames = 0;   // how many of those frames allocated at all
  std::uint64_t finishAllocations = 0;  // after the crossing frame, until the level's end
  // What the physics steps of the whole race looked at, summed over its frames.
  std::uint64_t bodies = 0;
  std::uint64_t awakeBodies = 0;
  std::uint64_t manifolds = 0;
  std::uint64_t frames = 0;
  bool completed = false;
};

RaceRun RunRace(int levelNumber, std::optional<float> skill) {
  Engine::MemoryPreferenceStore store;
  Tolvane::App::AutopilotDriver::Settings settings{skill.value_or(1.0f)};
  Engine::World world;
  Engine::Container& project = Engine::SetUpInjection(world);
  project.BindInstance<Engine::PreferenceStore>(store);
  Content::LoadGame(world);
  for (int i = 0; i < 2; ++i) world.RunFrame(FRAME);
  Engine::ProjectContainer(world)->Resolve<CoreLogic::GameDataRepository>().Level = levelNumber;
  auto* controller = world.FindFirst<CoreLogic::GameController>();
  if (!controller) {
    std::fprintf(stderr, "the game scene has no game controller\n");
    std::exit(1);
  }

  std::optional<Tolvane::App::AutopilotDriver> autopilot;
  if (skill) autopilot.emplace(world, settings, false);
  // Started as a player starts it, with a tap on START: the main screen then makes way for the race.
  auto& ui = world.Get<Engine::UISystem>();
  const auto startButton = ui.VisibleElementRect("StartButton");
  if (!startButton) {
    std::fprintf(stderr, "the main screen shows no StartButton\n");
    std::exit(1);
  }
  const auto& physics = world.Get<Engine::PhysicsWorld>();
  RaceRun run;
  const Clock::time_point start = Clock::now();
  ui.GetInputQueue().Push(Engine::PointerDown{0, startButton->Center()});
  ui.GetInputQueue().Push(Engine::PointerUp{0, startButton->Center()});
  world.RunFrame(FRAME);
  const double startTime = world.GetTime().GameTime();
  while (true) {
    const CoreLogic::Level* level = controller->CurrentLevel();
    if (!level) break;
    const double elapsed = world.GetTime().GameTime() - startTime;
    if (level->CompletedUnit()) {
      run.completed = true;
      break;
    }
    if (elapsed > MAX_RACE_SECONDS) break;
    const bool counted = elapsed >= 1.0 && !level->FinishedUnit();
    const bool finishing = level->FinishedUnit() != nullptr;
    const Bench::AllocationScope allocations;
    if (autopilot) autopilot->BeforeFrame();
    world.RunFrame(FRAME);
    if (counted) {
      ++run.raceFrames;
      run.raceAllocations += allocations.Count();
      if (allocations.Count() > 0) ++run.allocatingFrames;
    }
    if (finishing) run.finishAllocations += allocations.Count();
    const auto& step = physics.LastStep();
    run.bodies += static_cast<std::uint64_t>(step.bodies);
    run.awakeBodies += static_cast<std::uint64_t>(step.awakeBodies);
    run.manifolds += static_cast<std::uint64_t>(step.manifolds);
    ++run.frames;
  }
  run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.simulated = world.GetTime().GameTime() - startTime;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

}  // namespace

int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 1;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  std::optional<float> skill;
  if (argc > 3 && std::string(argv[3]) != "idle") skill = std::strtof(argv[3], nullptr);
  if (level < 1 || runs < 1 || (skill && !(*skill >= 0.0f && *skill <= 1.0f))) {
    std::fprintf(stderr, "usage: bench_level_race [level >= 1] [runs >= 1] [skill 0..1 | idle]\n");
    return 2;
  }
  std::vector<double> speeds;
  std::uint64_t raceAllocations = 0;
  RaceRun last;
  if (skill) {
    std::printf("level %d, the autopilot at skill %.2f, frames of 1/60 s\n", level,
                static_cast<double>(*skill));
  } else {
    std::printf("level %d, player idle, frames of 1/60 s\n", level);
  }
  std::printf("%-5s %12s %10s %10s %12s %12s %10s %12s\n", "run", "simulated s", "wall ms", "x real",
              "race frames", "allocations", "in frames", "finish allocs");
  for (int i = 0; i < runs; ++i) {
    const RaceRun r = RunRace(level, skill);
    const double speed = r.simulated / (r.wallMs / 1000.0);
    speeds.push_back(speed);
    raceAllocations += r.raceAllocations;
    last = r;
    std::printf("%-5d %12.1f %10.1f %10.0f %12llu %12llu %10llu %12llu%s\n", i + 1, r.simulated, r.wallMs,
                speed, static_cast<unsigned long long>(r.raceFrames),
                static_cast<unsigned long long>(r.raceAllocations),
                static_cast<unsigned long long>(r.allocatingFrames),
                static_cast<unsigned long long>(r.finishAllocations), r.completed ? "" : "  (not completed)");
  }
  std::printf("median speed: %.0fx real time; race allocations after the first second: %llu in all\n",
              Median(speeds), static_cast<unsigned long long>(raceAllocations));
  // The same race every run: the last one's physics stands for all.
  const auto perFrame = [&](std::uint64_t sum) {
    return last.frames ? static_cast<double>(sum) / static_cast<double>(last.frames) : 0.0;
  };
  std::printf("physics per frame, mean: %.1f bodies in the simulation, %.1f awake, %.1f contact manifolds\n",
              perFrame(last.bodies), perFrame(last.awakeBodies), perFrame(last.manifolds));
  return 0;
}
