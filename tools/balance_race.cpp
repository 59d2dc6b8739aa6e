#include "tools/balance_race.h"

#include <optional>
#include <stdexcept>

#include "app/autopilot_driver.h"
#include "content/game_content.h"
#include "content/passage_clock.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_repository.h"
#include "game/core/level.h"
#include "game/core/level_data_repository.h"
#include "game/units/player.h"

namespace Tolvane::Balance {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

void TapStart(Engine::World& world) {
  auto& ui = world.Get<Engine::UISystem>();
  const auto start = ui.VisibleElementRect("StartButton");
  if (!start) throw std::runtime_error("the main screen shows no StartButton");
  ui.GetInputQueue().Push(Engine::PointerDown{0, start->Center()});
  ui.GetInputQueue().Push(Engine::PointerUp{0, start->Center()});
}

void KeepPlayerPassages(const Content::PassageClock& clock, RaceResult& result) {
  for (const Content::PassageClock::Passage& passage : clock.Passed()) {
    if (!passage.player || result.passages == RaceResult::MAX_PASSAGES) continue;
    result.passageSeconds[result.passages++] = passage.seconds;
  }
}

}  // namespace

RaceResult RunBalanceRace(const RaceSetup& setup) {
  // Both outlive the world, which hands them out.
  Engine::MemoryPreferenceStore store;
  App::AutopilotDriver::Settings settings{setup.skill};
  Engine::World world;
  world.GetRandom().Seed(setup.seed);
  Engine::Container& project = Engine::SetUpInjection(world);
  project.BindInstance<Engine::PreferenceStore>(store);
  Content::LoadGame(world);
  for (int i = 0; i < 2; ++i) world.RunFrame(FRAME);
  project.Resolve<CoreLogic::GameDataRepository>().Level = setup.level;
  auto* controller = world.FindFirst<CoreLogic::GameController>();
  if (!controller) throw std::runtime_error("the game scene has no game controller");

  App::AutopilotDriver autopilot(world, settings, false);
  TapStart(world);
  world.RunFrame(FRAME);
  const double start = world.GetTime().GameTime();
  CoreLogic::Level* racing = controller->CurrentLevel();
  if (!racing) throw std::runtime_error("START made no level");
  Content::PassageClock clock(*racing);
  RaceResult result;
  std::optional<double> toTheLine;
  while (const CoreLogic::Level* level = controller->CurrentLevel()) {
    const double now = world.GetTime().GameTime();
    clock.Update(now);
    if (!toTheLine && level->FinishedUnit()) toTheLine = now - start;
    if (level->IsCompleted()) {
      result.completed = true;
      const auto* winner = level->CompletedUnit();
      result.won = winner && dynamic_cast<const InteractableObjects::Units::Player*>(winner);
      break;
    }
    if (now - start > MAX_RACE_SECONDS) break;
    autopilot.BeforeFrame();
    world.RunFrame(FRAME);
  }
  result.raceSeconds = toTheLine.value_or(world.GetTime().GameTime() - start);
  Engine::Container* scope = world.ActiveScene().GetContainer();
  if (const auto* counters = scope ? scope->TryResolve<CoreLogic::LevelDataRepository>() : nullptr)
    result.money = counters->EarnedMoney;
  KeepPlayerPassages(clock, result);
  return result;
}

}  // namespace Tolvane::Balance
