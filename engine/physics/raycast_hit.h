#pragma once
// The nearest collider a ray met.
#include "engine/math/vector3.h"

namespace Engine {

class Collider;
class RigidBody;

struct RaycastHit {
  Collider* collider = nullptr;    // never null in a returned hit
  RigidBody* rigidBody = nullptr;  // the body the collider moves with, if any
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

}  // namespace Engine
