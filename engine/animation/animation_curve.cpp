/*
 * Stores float keys in time order and reads values between them by straight-line interpolation,
 * after handling the empty curve and times at or beyond either end.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // The first key after `time`; the one before it starts the segment.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  // Keys (0, 0) and (2, 10) read at 0.5 give 0 + 10 * 0.25 = 2.5.
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace Engine
