#pragma once
// A float that changes over a clip, given by keys and read with straight lines between them
// (a cover's opacity during a fade, for instance). Before the first key and after the last the
// curve holds the end value.
#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0.0f;  // seconds from the start of the clip
  float value = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; keys sharing a time keep their order (a step).
  AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return {{timeStart, valueStart}, {timeEnd, valueEnd}};
  }

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace Engine
