/*
 * Holds a pair of floats and the arithmetic on it. Operators return new values, except += and -=,
 * which change the vector in place. Comparison is exact, and operator/ does not check for zero.
 */
#pragma once
// A 2D vector: screen positions and drag directions (x right, y up).
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector2 Normalized() const {
    const float m = Magnitude();
    // Very short vectors give Zero instead of a unit vector, so the result's length is either
    // about 1 or 0.
    return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
  }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // Clamping t keeps the result between a and b: t = 1.5 gives b, not a point beyond it.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace Engine
