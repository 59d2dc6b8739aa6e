#include "game/units/level.h"

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/util/log.h"
#include "engine/di/injector.h"
#include "game/core/level_config.h"
#include "game/core/level_data_repository.h"
#include "game/units/player.h"

namespace Tolvane::Units {

void Level::Inject(Engine::Injector& in) {
  in.Field(_levelData);
  in.Field(_cfg);
}

void Level::Run() {
  _levelData->CompletedPlatformsCount = 0;
  _running = true;
  _startTime = GetWorld().GetTime().GameTime();
  _runners.clear();
  for (BaseUnit* unit : GetSceneObject().GetComponentsInChildren<BaseUnit>()) _runners.emplace_back(unit);
  Started.Raise();
}

void Level::RunWithBoost() {
  // This level's own player: another level alive at the same time keeps its weight.
  if (auto* player = GetSceneObject().GetComponentInChildren<Player>()) {
    player->SetWeight(0.5f);
  }
  Run();
}

void Level::OnSomeUnitFinished(BaseUnit* unit) {
  if (!_finishedUnit && unit) _finishedUnit = unit;
  SomeFinished.Raise(unit);
}

void Level::OnFrame() {
  if (!_running) return;
  RemoveLostRunners();
  if (GetWorld().GetTime().GameTime() - _startTime < MAX_RACE_SECONDS) return;
  Engine::LogError(GetSceneObject().Name(), "the race has run for " + std::to_string(int(MAX_RACE_SECONDS)) +
                                                " s of game time without an end: it ends as lost");
  CompleteBy(nullptr);
}

void Level::RemoveLostRunners() {
  for (const Engine::Ref<BaseUnit>& runner : _runners) {
    BaseUnit* unit = runner.Get();
    if (!unit || !unit->GetSceneObject().ActiveInHierarchy()) continue;
    const Engine::Vector3 at = unit->GetTransform().Position();
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) continue;
    // Inactive, it is found no more: the error is logged once.
    Engine::LogError(unit->GetSceneObject().Name(), "the position is not a number: the runner leaves the race");
    unit->GetSceneObject().SetActive(false);
  }
}

void Level::CompleteBy(BaseUnit* unit) {
  // A level ends once: a second finish sequence must not pay out or change the result again.
  if (_completed) return;
  _completed = true;
  _running = false;
  _completedUnit = unit;
  Completed.Raise(unit);
}

}  // namespace Tolvane::Units
