/*
 * Runs a collected object's flight as a small state machine: FlyTo starts the rise, which advances
 * per frame, and homing then advances per physics step until its time is up or the target is gone.
 * Arrival depends on time, not on distance.
 */
#include "game/units/unit_fly_object.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/units/base_unit.h"

namespace Tolvane::Units {

void UnitFlyObject::SetTriggerColliderEnabled(bool isEnabled) {
  if (_content.triggerCollider) _content.triggerCollider->SetEnabled(isEnabled);
}

bool UnitFlyObject::IsTriggerColliderEnabled() const {
  return _content.triggerCollider && _content.triggerCollider->Enabled();
}

void UnitFlyObject::FlyTo(BaseUnit& unit, std::function<void()> onArrived) {
  _target = unit;
  _onArrived = std::move(onArrived);
  _phase = Phase::Rising;
  _riseTime = 0.0f;
  _riseFrame = GetWorld().GetTime().FrameCount();
}

void UnitFlyObject::StopFlight() {
  _phase = Phase::Resting;
  _target = nullptr;
  _onArrived = nullptr;
}

void UnitFlyObject::OnFrame() {
  if (_phase != Phase::Rising) return;
  const Engine::Time& time = GetWorld().GetTime();
  if (time.FrameCount() == _riseFrame) return;
  // Only the rise's own change is added, so a bounce or a push still moves the object meanwhile.
  const float before = _riseTime;
  // Capping the time trims the last frame's share, so the rises sum to exactly RISE: a 0.1 s frame
  // adds 3 * 0.1 / 0.35, about 0.86 units.
  _riseTime = std::min(_riseTime + time.FrameDeltaTime(), RISE_DURATION);
  GetTransform().SetPosition(GetTransform().Position() + RISE * ((_riseTime - before) / RISE_DURATION));
  if (_riseTime >= RISE_DURATION) StartHoming();
}

void UnitFlyObject::StartHoming() {
  _phase = Phase::Homing;
  _homingTime = 0.0f;
  // The first step is taken at once with the homing time at 0, so the object moves but keeps its
  // full scale.
  HomingStep();
}

void UnitFlyObject::OnPhysicsStep() {
  if (_phase != Phase::Homing) return;
  _homingTime += Engine::Time::FixedStep;
  if (_homingTime < HOMING_DURATION && _target) {
    HomingStep();
  } else {
    Arrive();
  }
}

void UnitFlyObject::HomingStep() {
  if (!_target) return;
  Engine::Transform& self = GetTransform();
  const Engine::Vector3 target = _target->GetTransform().Position() + TARGET_OFFSET;
  self.SetPosition(Engine::Vector3::MoveTowards(self.Position(), target, HOMING_STEP));
  self.SetLocalScale(Engine::Vector3::One() * (1.0f - std::clamp(_homingTime / HOMING_DURATION, 0.0f, 1.0f)));
}

void UnitFlyObject::Arrive() {
  // The callback is moved out first because StopFlight clears it, and called last so that it finds
  // the object at rest and may start another flight.
  std::function<void()> onArrived = std::move(_onArrived);
  StopFlight();
  if (onArrived) onArrived();
}

}  // namespace Tolvane::Units
