#include "game/core/level.h"

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "game/core/level_config.h"
#include "game/core/level_data_repository.h"
#include "game/units/player.h"

namespace Tolvane::CoreLogic {

void Level::Inject(Engine::Injector& in) {
  in.Field(_levelData);
  in.Field(_cfg);
}

void Level::Run() {
  _levelData->CompletedPlatformsCount = 0;
  _running = true;
  Started.Raise();
}

void Level::RunWithBoost() {
  // This level's own player: another level alive at the same time keeps its weight.
  if (auto* player = GetSceneObject().GetComponentInChildren<InteractableObjects::Units::Player>()) {
    player->SetWeight(0.5f);
  }
  Run();
}

void Level::OnSomeUnitFinished(BaseUnit* unit) {
  if (!_finishedUnit && unit) _finishedUnit = unit;
  SomeFinished.Raise(unit);
}

void Level::CompleteBy(BaseUnit* unit) {
  // A level ends once: a second finish sequence must not pay out or change the result again.
  if (_completed) return;
  _completed = true;
  _running = false;
  _completedUnit = unit;
  Completed.Raise(unit);
}

}  // namespace Tolvane::CoreLogic
