#include "engine/input/dead_zone.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector2 ApplyRadialDeadZone(Vector2 raw, float deadZone) {
  if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return Vector2::Zero();
  const float zone = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.99f) : 0.0f;
  const float length = raw.Magnitude();
  if (length <= zone) return Vector2::Zero();
  // A square stick reads past 1 in its corners; the disc is what steering expects.
  const float shaped = std::min(1.0f, (length - zone) / (1.0f - zone));
  return raw * (shaped / length);
}

}  // namespace Engine
