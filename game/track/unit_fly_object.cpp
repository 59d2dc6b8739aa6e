/*
 * Flies an object to a unit in two stages: a linear tween lifts it, and the tween's completion
 * starts a sequence that chases the unit one physics step at a time. One flag covers both stages,
 * and StopFlight has to end both, since either may be the one running.
 */
#include "game/track/unit_fly_object.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/units/base_unit.h"

namespace Tolvane::InteractableObjects::Items {

void UnitFlyObject::SetTriggerColliderEnabled(bool isEnabled) {
  if (_content.triggerCollider) _content.triggerCollider->SetEnabled(isEnabled);
}

bool UnitFlyObject::IsTriggerColliderEnabled() const {
  return _content.triggerCollider && _content.triggerCollider->Enabled();
}

void UnitFlyObject::FlyTo(Units::BaseUnit& unit, std::function<void()> onArrived) {
  _flying = true;
  Engine::Ref<Units::BaseUnit> target(unit);
  Engine::Tween::MoveBy(GetTransform(), RISE, RISE_DURATION)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([this, target, onArrived = std::move(onArrived)]() mutable {
        _homing = StartSequence(Homing(target, std::move(onArrived)));
      });
}

void UnitFlyObject::StopFlight() {
  _flying = false;
  Engine::Tween::KillAll(GetTransform());
  StopSequence(_homing);
}

Engine::Sequence UnitFlyObject::Homing(Engine::Ref<Units::BaseUnit> unit, std::function<void()> onArrived) {
  Engine::Transform& self = GetTransform();
  // Counted in single precision step by step, as the physics steps pass: 25 steps of 0.02 s.
  float elapsed = 0.0f;
  // The target is read afresh each step, so a moving unit is followed. A destroyed unit also ends
  // the loop, and onArrived still runs.
  while (unit) {
    const Engine::Vector3 target = unit->GetTransform().Position() + TARGET_OFFSET;
    self.SetPosition(Engine::Vector3::MoveTowards(self.Position(), target, HOMING_STEP));
    // Shrinks linearly with time, not distance: 0.25 s into the homing the scale is 0.5.
    self.SetLocalScale(Engine::Vector3::One() * (1.0f - std::clamp(elapsed / HOMING_DURATION, 0.0f, 1.0f)));
    co_await Engine::Wait::NextPhysicsStep();
    elapsed += Engine::Time::FixedStep;
    if (!(elapsed < HOMING_DURATION)) break;
  }
  // Cleared before the callback, which therefore already sees IsFlying() as false.
  _flying = false;
  _homing = {};
  if (onArrived) onArrived();
}

}  // namespace Tolvane::InteractableObjects::Items
