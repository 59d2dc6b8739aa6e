#pragma once
// Easing curves for tweens: each maps the linear progress t in [0, 1] to the eased progress.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a tween lands on its end value;
// the Back and Elastic curves overshoot in between.
#include <cstdint>

namespace Engine {

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
};

class Easing {
 public:
  // Eased progress of `ease` at t; t is clamped to [0, 1].
  static float Evaluate(Ease ease, float t);
};

}  // namespace Engine
