/*
 * Computes each easing curve from a closed formula, without any state. Evaluate settles the end
 * points first, then picks the formula by curve, using t and its mirror u = 1 - t: many Out curves
 * are the In curve of u taken from 1, and the InOut curves join two half-height pieces at t = 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

namespace {

constexpr float BackOvershoot = 1.70158f;
// InOutBack draws each half at half height, so it needs a larger constant to dip by about 0.1, as
// InBack does; the plain one would give about 0.05.
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
// The sine's argument advances by 10 per unit of t, so one full wave takes 0.3 of the duration.
constexpr float ElasticPeriod = 2.0f * Mathf::Pi / 3.0f;

float OutBounce(float t) {
  // Four parabolic hops of shrinking height, the last ending at 1.
  constexpr float k = 7.5625f;
  // k is w squared, so the first piece reaches exactly 1 at t = 1 / w.
  constexpr float w = 2.75f;
  if (t < 1.0f / w) return k * t * t;
  if (t < 2.0f / w) {
    // Centres the hop on its lowest point: 0.75 at t = 1.5 / w, rising to 1 at both 1 / w and 2 /
    // w, where it meets its neighbours.
    t -= 1.5f / w;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / w) {
    t -= 2.25f / w;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / w;
  return k * t * t + 0.984375f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  // The end points are pinned so every curve starts and ends exactly; NaN counts as the start.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - u * u * u * u;
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    case Ease::InSine: return 1.0f - std::cos(t * Mathf::Pi * 0.5f);
    case Ease::OutSine: return std::sin(t * Mathf::Pi * 0.5f);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * Mathf::Pi);
    // Just above t = 0 this is already about 0.001, so the pinned start hides a tiny step; OutExpo
    // has the same step at its end.
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
    // Negative at first: t = 0.4 gives about -0.099.
    case Ease::InBack: return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Ease::OutBack: return 1.0f - u * u * ((BackOvershoot + 1.0f) * u - BackOvershoot);
    case Ease::InOutBack: {
      constexpr float c = BackOvershootInOut;
      if (t < 0.5f) {
        const float s = 2.0f * t;
        return 0.5f * s * s * ((c + 1.0f) * s - c);
      }
      const float s = 2.0f * u;
      return 1.0f - 0.5f * s * s * ((c + 1.0f) * s - c);
    }
    case Ease::InBounce: return 1.0f - OutBounce(u);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
    case Ease::InElastic:
      // As t nears 1 the angle nears -pi/2, so the two minus signs cancel and the curve arrives at
      // 1.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticPeriod) + 1.0f;
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

}  // namespace Engine
