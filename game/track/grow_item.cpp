#include "game/track/grow_item.h"

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "engine/tween/tween.h"
#include "game/core/level_config.h"
#include "game/units/base_colorizer.h"
#include "game/units/base_unit.h"

namespace Tolvane::InteractableObjects::Items::GrowItems {

void GrowItem::Construct(const CoreLogic::LevelConfig& gameConfig) {
  _respawnDelay = gameConfig.GrowItemRespawnDelay();
  _additiveWeight = gameConfig.GrowItemAdditiveWeight();
}

void GrowItem::Inject(Engine::Injector& in) { in.Method(this, &GrowItem::Construct); }

void GrowItem::OnCreate() {
  _defaultPosition = GetTransform().Position();
  UpdateColor();
}

// Every alternative model is coloured, the hidden ones too, so whichever the shop picks shows it.
void GrowItem::UpdateColor() {
  if (Color() == CoreLogic::UnitColor::Common) return;
  for (BaseColorizer* colorizer : GetSceneObject().GetComponentsInChildren<BaseColorizer>(true)) {
    colorizer->ColorizeByUnitColor(Color());
  }
}

bool GrowItem::TakeBy(Units::BaseUnit& unit) {
  if (unit.Weight() == 1.0f || unit.Color() != Color() || !_isAvailable) return false;
  _isAvailable = false;
  unit.SetWeight(unit.Weight() + _additiveWeight);
  SetTriggerColliderEnabled(false);
  FlyTo(unit, [this] { _respawn = StartSequence(SpawnWithDelay()); });
  return true;
}

Engine::Sequence GrowItem::SpawnWithDelay() {
  co_await Engine::Wait::Seconds(_respawnDelay);
  _respawn = {};
  Spawn();
}

void GrowItem::StopEverything() {
  StopFlight();  // kills every tween on the item, the current growth included
  _animation = {};
  StopAllSequences();
  _respawn = {};
}

void GrowItem::Spawn() {
  StopEverything();
  _isAvailable = false;
  GetSceneObject().SetActive(true);
  Engine::Transform& transform = GetTransform();
  transform.SetPosition(_defaultPosition);
  transform.SetLocalScale(Engine::Vector3::Zero());
  SetTriggerColliderEnabled(false);
  _animation = Engine::Tween::ScaleTo(transform, Engine::Vector3::One(), SPAWN_DURATION)
                   .SetEase(Engine::Ease::Linear)
                   .OnComplete([this] {
                     _isAvailable = true;
                     SetTriggerColliderEnabled(true);
                   });
}

void GrowItem::Despawn() {
  StopEverything();
  // A shrinking or hidden item cannot be taken, and the next spawn of its colour must grow it.
  _isAvailable = false;
  SetTriggerColliderEnabled(false);
  Engine::Tween::ScaleTo(GetTransform(), Engine::Vector3::Zero(), DESPAWN_DURATION).OnComplete([this] {
    GetSceneObject().SetActive(false);
  });
}

}  // namespace Tolvane::InteractableObjects::Items::GrowItems
