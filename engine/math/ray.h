#pragma once
// A half-line in world space: where it starts and the unit direction it runs in.
#include "engine/math/vector3.h"

namespace Engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  constexpr Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
