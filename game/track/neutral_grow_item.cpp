#include "game/track/neutral_grow_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/track/physics_layers.h"
#include "game/track/unit_grow_items_pusher.h"
#include "game/units/base_unit.h"

namespace Tolvane::Track {

void NeutralGrowItem::OnCreate() {
  // The solid body only bounces on the track; runners reach the item through its trigger alone,
  // so one touch is one take.
  if (auto* physics = GetWorld().TryGet<Engine::PhysicsWorld>()) SetUpRaceLayers(*physics);
}

void NeutralGrowItem::Push(Engine::Vector3 force, float weight) {
  _weight = weight;
  StopAllSequences();
  StopFlight();
  // The last homing shrank the item towards nothing, so its full size is restored before it is
  // shown.
  GetTransform().SetLocalScale(Engine::Vector3::One());
  GetSceneObject().SetActive(true);
  if (_content.rigidbody) {
    // A kinematic body does not respond to impulses, so this comes before AddImpulse. Clearing the
    // old velocities makes the throw depend on the force alone.
    _content.rigidbody->SetIsKinematic(false);
    _content.rigidbody->SetVelocity(Engine::Vector3::Zero());
    _content.rigidbody->SetAngularVelocity(Engine::Vector3::Zero());
    _content.rigidbody->AddImpulse(force);
  }
  SetTriggerColliderEnabled(true);
  _lying = true;
}

bool NeutralGrowItem::TakeBy(Units::BaseUnit& unit) {
  if (!_lying || unit.Weight() == 1.0f) return false;
  _lying = false;
  unit.SetWeight(unit.Weight() + _weight);
  if (_content.rigidbody) {
    _content.rigidbody->SetIsKinematic(true);
    _content.rigidbody->SetVelocity(Engine::Vector3::Zero());
    _content.rigidbody->SetAngularVelocity(Engine::Vector3::Zero());
  }
  const bool taken = Units::BaseGrowItem::TakeBy(unit);
  // The taker keeps it: it is among the items the taker spills when it is knocked down.
  if (taken) {
    if (auto* pusher = unit.GetSceneObject().GetComponent<UnitGrowItemsPusher>()) pusher->AddToCache(*this);
  }
  return taken;
}

}  // namespace Tolvane::Track
