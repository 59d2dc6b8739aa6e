/*
 * Runs a coloured item's cycle with a takeable flag, a respawn flag and one scale animation.
 * Taking the item starts a flight whose end schedules the respawn. Spawn and Despawn first stop
 * whatever is under way, then start an animation that OnFrame advances. Only the end of growth
 * makes the item takeable, and only the end of shrinking switches the object off.
 */
#include "game/track/grow_item.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/tween/ease.h"
#include "game/core/level_config.h"
#include "game/units/base_colorizer.h"
#include "game/units/base_unit.h"

namespace Tolvane::Track {

void GrowItem::Construct(const Core::LevelConfig& gameConfig) {
  _respawnDelay = gameConfig.GrowItemRespawnDelay();
  _additiveWeight = gameConfig.GrowItemAdditiveWeight();
}

void GrowItem::Inject(Engine::Injector& in) { in.Method(this, &GrowItem::Construct); }

void GrowItem::OnCreate() {
  // Remembered before any flight moves the item, because Spawn puts it back here.
  _defaultPosition = GetTransform().Position();
  UpdateColor();
}

// Every alternative model is coloured, the hidden ones too, so whichever the shop picks shows it.
void GrowItem::UpdateColor() {
  if (Color() == Core::UnitColor::Common) return;
  for (Units::BaseColorizer* colorizer :
       GetSceneObject().GetComponentsInChildren<Units::BaseColorizer>(true)) {
    colorizer->ColorizeByUnitColor(Color());
  }
}

bool GrowItem::TakeBy(Units::BaseUnit& unit) {
  if (unit.Weight() == 1.0f || unit.Color() != Color() || !_isAvailable) return false;
  // Cleared at once, so another touch during the flight or the wait is refused.
  _isAvailable = false;
  unit.SetWeight(unit.Weight() + _additiveWeight);
  SetTriggerColliderEnabled(false);
  FlyTo(unit, [this] { SpawnWithDelay(); });
  return true;
}

void GrowItem::SpawnWithDelay() {
  _respawnPending = true;
  CallAfter(_respawnDelay, [this] {
    _respawnPending = false;
    Spawn();
  });
}

void GrowItem::StopEverything() {
  StopFlight();
  CancelDelayedCalls();
  // The cancelled call would have cleared this flag itself, so it has to be cleared here.
  _respawnPending = false;
  _animation = Animation::None;
}

void GrowItem::Spawn() {
  StopEverything();
  _isAvailable = false;
  GetSceneObject().SetActive(true);
  GetTransform().SetPosition(_defaultPosition);
  GetTransform().SetLocalScale(Engine::Vector3::Zero());
  SetTriggerColliderEnabled(false);
  _animation = Animation::Growing;
  _animationTime = 0.0f;
  _animationFrame = GetWorld().GetTime().FrameCount();
}

void GrowItem::Despawn() {
  StopEverything();
  // A shrinking or hidden item cannot be taken, and the next spawn of its colour must grow it.
  _isAvailable = false;
  SetTriggerColliderEnabled(false);
  _animation = Animation::Shrinking;
  _animationTime = 0.0f;
  // Shrinking starts from the current scale, so an item despawned half grown shrinks from 0.5
  // instead of first jumping to full size.
  _animationFrom = GetTransform().LocalScale();
  _animationFrame = GetWorld().GetTime().FrameCount();
}

void GrowItem::OnFrame() {
  Units::UnitFlyObject::OnFrame();
  if (_animation != Animation::None && GetWorld().GetTime().FrameCount() != _animationFrame) {
    Animate(GetWorld().GetTime().FrameDeltaTime());
  }
}

void GrowItem::Animate(float deltaTime) {
  const bool growing = _animation == Animation::Growing;
  const float duration = growing ? SPAWN_DURATION : DESPAWN_DURATION;
  // Capped so that a long frame ends exactly at progress 1: a 0.1 s step from 0.2 s gives 0.25,
  // not 0.3.
  _animationTime = std::min(_animationTime + deltaTime, duration);
  const float progress = _animationTime / duration;
  if (growing) {
    GetTransform().SetLocalScale(Engine::Vector3::One() * progress);
  } else {
    // Halfway through, eased is 0.75, so a quarter of the starting scale is left.
    const float eased = Engine::Easing::Evaluate(Engine::Ease::OutQuad, progress);
    GetTransform().SetLocalScale(
        Engine::Vector3::LerpUnclamped(_animationFrom, Engine::Vector3::Zero(), eased));
  }
  if (_animationTime < duration) return;
  _animation = Animation::None;
  if (growing) {
    _isAvailable = true;
    SetTriggerColliderEnabled(true);
  } else {
    GetSceneObject().SetActive(false);
  }
}

}  // namespace Tolvane::Track
