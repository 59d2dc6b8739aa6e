#pragma once
// Something a runner collects: it jumps up, then homes in on the runner while shrinking away.
// The base of grow items, spilled items, money and keys; it also owns the object's trigger volume.
#include <functional>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween_handle.h"
#include "game/track/interactable_object.h"

namespace Tolvane::InteractableObjects::Units {
class BaseUnit;
}

namespace Tolvane::InteractableObjects::Items {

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
  bool IsFlying() const { return _flying; }

 protected:
  // Flies to `unit` and calls `onArrived` when the homing ends. Callers switch the trigger off first.
  void FlyTo(Units::BaseUnit& unit, std::function<void()> onArrived);
  // Ends a flight under way where it is, without its callback: the rise and every tween on the
  // object are killed and the homing stops.
  void StopFlight();

 private:
  // Follows the unit by Ref: a unit destroyed mid-flight ends the homing where it is.
  Engine::Sequence Homing(Engine::Ref<Units::BaseUnit> unit, std::function<void()> onArrived);

  Content _content;
  Engine::SequenceHandle _homing;
  bool _flying = false;
};

}  // namespace Tolvane::InteractableObjects::Items
