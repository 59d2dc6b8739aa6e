/*
 * Stores a collider's settings and passes changes and life-cycle events to the physics world.
 * OnEnable looks that world up; until then the setters only store their values.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace Engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetCenter(Vector3 center) {
  _center = center;
  _poseStamp = 0;  // the physics world gives Bullet the new pose at the next step
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger == _isTrigger) return;
  _isTrigger = isTrigger;
  // True also forgets the remembered touching pairs, since solid and trigger contacts reach
  // different callbacks.
  if (_physics) _physics->ColliderSettingsChanged(*this, true);
}

void Collider::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerCount) {
    throw std::out_of_range("Collider::SetLayer on '" + Name() + "': layer " + std::to_string(layer) +
                            " is outside 0.." + std::to_string(LayerCount - 1));
  }
  if (layer == _layer) return;
  _layer = layer;
  if (_physics) _physics->ColliderSettingsChanged(*this, false);
}

void Collider::OnCreate() {
  // Drawn at creation, not on enabling, so switching a collider off and on keeps its place in the
  // contact event order.
  if (PhysicsWorld* physics = GetWorld().TryGet<PhysicsWorld>()) _sequence = physics->NextSequence();
}

void Collider::OnEnable() {
  _physics = GetWorld().TryGet<PhysicsWorld>();
  if (_physics) _physics->Register(*this);
}

void Collider::OnDisable() {
  if (_physics) _physics->Unregister(*this);
}

}  // namespace Engine
