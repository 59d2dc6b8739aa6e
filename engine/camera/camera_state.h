#pragma once
// Where a camera is, where it looks and how wide: what a virtual camera asks of the main camera
// and what blends mix.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

struct CameraState {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60.0f;

  // t = 0 gives a, 1 gives b; rotation along the shorter arc.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * Mathf::Clamp01(t)};
  }
};

}  // namespace Engine
