/*
 * Holds a colour as four independent floats, with conversions, blending and tinting over them.
 * Text is first turned into the packed form and then into floats, so both routes share one byte
 * scale. No channel is clamped here, so arithmetic may leave [0, 1].
 */
#pragma once
// A colour with straight (not premultiplied) alpha, each channel a float in [0, 1] as authored.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/mathf.h"

namespace Engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }

  // 0xRRGGBBAA.
  static constexpr Color FromRgba32(std::uint32_t rgba) {
    // Dividing by 255 rather than 256 makes 0xFF exactly 1; 0x80 becomes 128 / 255, about 0.502.
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
  }
  // "#RRGGBB", "#RRGGBBAA" or the same without '#'; nothing for any other text.
  static std::optional<Color> FromHex(std::string_view hex);

  static Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }
  static constexpr Color LerpUnclamped(Color from, Color to, float t) {
    // A t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled too, so half of opaque white has a = 0.5; follow with WithAlpha to keep the
  // opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace Engine
