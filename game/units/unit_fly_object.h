#pragma once
// Something a runner collects: it jumps up (3 units over 0.35 s, added to whatever else moves it),
// then homes in on the runner for 0.5 s of physics steps while shrinking away. The base of grow
// items, spilled items, money and keys; it also owns the object's trigger volume.
//
// The flight is driven by the object's own frame and physics-step hooks rather than by tweens and
// timed sequences, so that collecting allocates nothing in a crowded race.
#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "game/units/interactable_object.h"

namespace Tolvane::Units {
class BaseUnit;

class UnitFlyObject : public InteractableObject {
 public:
  static constexpr Engine::Vector3 RISE{0.0f, 3.0f, 0.0f};
  static constexpr float RISE_DURATION = 0.35f;
  static constexpr float HOMING_DURATION = 0.5f;
  // World units per physics step while homing.
  static constexpr float HOMING_STEP = 0.25f;
  // The object aims at this point above the runner's feet.
  static constexpr Engine::Vector3 TARGET_OFFSET{0.0f, 1.0f, 0.0f};

  struct Content {
    Engine::Ref<Engine::Collider> triggerCollider;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void SetTriggerColliderEnabled(bool isEnabled);
  bool IsTriggerColliderEnabled() const;
  // The rise or the homing is under way.
  bool IsFlying() const { return _phase != Phase::Resting; }

  void OnFrame() override;
  void OnPhysicsStep() override;

 protected:
  // Flies to `unit` and calls `onArrived` when the homing ends. Callers switch the trigger off
  // first. The target is held by Ref: a unit destroyed mid-flight ends the flight where it is
  // (`onArrived` still runs).
  void FlyTo(BaseUnit& unit, std::function<void()> onArrived);
  // Ends a flight under way where it is, without its callback.
  void StopFlight();

 private:
  enum class Phase : std::uint8_t { Resting, Rising, Homing };

  void StartHoming();
  void HomingStep();
  void Arrive();

  Content _content;
  Phase _phase = Phase::Resting;
  Engine::Ref<BaseUnit> _target;
  std::function<void()> _onArrived;
  std::uint64_t _riseFrame = 0;  // the frame the flight began in: the rise first moves in the next
  float _riseTime = 0.0f;
  // Counted in single precision step by step, as the physics steps pass: 25 steps of 0.02 s.
  float _homingTime = 0.0f;
};

}  // namespace Tolvane::Units
