/*
 * Plays one race from start to finish in a fresh world and boils it down to plain figures. The
 * world is seeded and given an in-memory save record, then frames of fixed length run in two
 * phases: first until the controller has a level, then until that level completes or the time
 * allowed runs out. In both phases the autopilot acts just before the frame it steers. A passage
 * clock watches the second phase, and its record is copied into the result at the end.
 */
#include "tools/balance_race.h"

#include <optional>
#include <stdexcept>

#include "app/automation/autopilot_driver.h"
#include "content/game_automation.h"
#include "content/passage_clock.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "game/core/level_data_repository.h"
#include "game/flow/game_controller.h"
#include "game/units/level.h"
#include "game/units/player.h"

namespace Tolvane::Balance {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The main screen's fade and the autopilot's reaction take well under this.
constexpr int MAX_FRAMES_TO_START = 600;

// Passages past the end of a fixed array are dropped, so the counts never exceed the array sizes
// and can serve as the end of the filled part.
void KeepPassages(const Content::PassageClock& clock, RaceResult& result) {
  for (const Content::PassageClock::Passage& passage : clock.Passed()) {
    if (passage.player) {
      if (result.passages < RaceResult::MAX_PASSAGES) result.passageSeconds[result.passages++] = passage.seconds;
    } else if (passage.fullWeight && result.rivalFullPassages < RaceResult::MAX_RIVAL_PASSAGES) {
      result.rivalFullPassageSeconds[result.rivalFullPassages++] = passage.seconds;
    }
  }
}

}  // namespace

RaceResult RunBalanceRace(const RaceSetup& setup) {
  // Started as `tolvane --headless --level N --autopilot S --seed X` starts, so that command (with
  // --record) plays this very race: the seed first, the save record at the level, then the
  // autopilot pressing START and steering before every frame of 1/60 s.
  Engine::MemoryPreferenceStore store;
  App::AutopilotDriver::Settings settings{setup.skill};
  Engine::World world;
  world.GetRandom().Seed(setup.seed);
  Engine::Container& project = Engine::SetUpInjection(world);
  project.BindInstance<Engine::PreferenceStore>(store);
  Content::StartGame(world, setup.level);
  auto* controller = world.FindFirst<Flow::GameController>();
  if (!controller) throw std::runtime_error("the game scene has no game controller");

  App::AutopilotDriver autopilot(world, settings, true);
  for (int frame = 0; !controller->CurrentLevel(); ++frame) {
    // Frames 0 to 600 are played, about ten seconds of game time, before this gives up; without it
    // a start that never comes would loop for ever.
    if (frame > MAX_FRAMES_TO_START) throw std::runtime_error("the autopilot did not start a level");
    autopilot.BeforeFrame();
    world.RunFrame(FRAME);
  }
  const double start = world.GetTime().GameTime();
  Units::Level* racing = controller->CurrentLevel();
  Content::PassageClock clock(*racing);
  RaceResult result;
  std::optional<double> toTheLine;
  while (const Units::Level* level = controller->CurrentLevel()) {
    const double now = world.GetTime().GameTime();
    // The clock is updated before the completion check, so it also sees the state in which the
    // level ended.
    clock.Update(now);
    // Kept once, at the first frame that shows a finisher; the race itself runs on until the level
    // completes.
    if (!toTheLine && level->FinishedUnit()) toTheLine = now - start;
    if (level->IsCompleted()) {
      result.completed = true;
      const auto* winner = level->CompletedUnit();
      result.won = winner && winner->IsPlayer();
      break;
    }
    if (now - start > MAX_RACE_SECONDS) break;
    autopilot.BeforeFrame();
    world.RunFrame(FRAME);
  }
  // When nobody crossed the line, the time until the loop stopped stands in.
  result.raceSeconds = toTheLine.value_or(world.GetTime().GameTime() - start);
  Engine::Container* scope = world.ActiveScene().GetContainer();
  if (const auto* counters = scope ? scope->TryResolve<Core::LevelDataRepository>() : nullptr)
    result.money = counters->EarnedMoney;
  KeepPassages(clock, result);
  return result;
}

}  // namespace Tolvane::Balance
