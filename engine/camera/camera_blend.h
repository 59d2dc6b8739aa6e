#pragma once
// How the main camera moves from one live virtual camera to the next: over `seconds` along an
// easing curve. Zero seconds (or Cut) switches at once.
namespace Engine {

enum class CameraBlendEase { Cut, Linear, EaseIn, EaseOut, EaseInOut };

struct CameraBlend {
  float seconds = 2.0f;
  CameraBlendEase ease = CameraBlendEase::EaseInOut;

  bool IsCut() const { return ease == CameraBlendEase::Cut || !(seconds > 0.0f); }
  // Eased progress for linear progress t in [0, 1].
  float Evaluate(float t) const;
};

}  // namespace Engine
