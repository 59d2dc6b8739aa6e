#pragma once
// What a component learns when its object's solid collider starts touching another solid one.
#include "engine/math/vector3.h"

namespace Engine {

class Collider;
class RigidBody;
class SceneObject;

struct Collision {
  // The collider that was hit, its object, and the body it moves with (nullptr when static).
  Collider& other;
  SceneObject& sceneObject;
  RigidBody* rigidBody;
  // The deepest contact point, in world space.
  Vector3 point;
  // Unit normal at the contact, pointing from the other collider towards this one.
  Vector3 normal;
  // The other body's velocity minus this one's, both taken just before the step that made the contact.
  Vector3 relativeVelocity;
};

}  // namespace Engine
