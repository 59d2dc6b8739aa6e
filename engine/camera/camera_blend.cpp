/*
 * Turns a blend's linear progress, clamped to 0..1, into eased progress: halfway gives 0.25 for
 * EaseIn and 0.75 for EaseOut, while Cut is already 1.
 */
#include "engine/camera/camera_blend.h"

#include "engine/math/mathf.h"

namespace Engine {

float CameraBlend::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  switch (ease) {
    case CameraBlendEase::Cut:
      return 1.0f;
    case CameraBlendEase::Linear:
      return t;
    case CameraBlendEase::EaseIn:
      return t * t;
    case CameraBlendEase::EaseOut:
      return t * (2.0f - t);
    case CameraBlendEase::EaseInOut:
      return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

}  // namespace Engine
