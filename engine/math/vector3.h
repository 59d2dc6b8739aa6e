/*
 * Holds three floats with the arithmetic and direction helpers that the quaternion and physics
 * code builds on. Normalized, Angle and ProjectOnPlane check for degenerate input and return a
 * fallback instead of dividing by zero, while operator/ has no such check. Comparison is exact, so
 * a single rounding difference makes two vectors unequal; IsNearlyZero is the tolerant test for
 * directions.
 */
#pragma once
// A 3D vector in the world frame: x right, y up, z forward (left-handed).
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // The game's zero test for directions: squared length below 1e-10.
  bool IsNearlyZero() const { return SqrMagnitude() < Mathf::SqrEpsilon; }
  Vector3 Normalized() const {
    const float m = Magnitude();
    // The cut-off pairs with SqrEpsilon, 1e-5 squared being 1e-10, so callers can normalise first
    // and then detect a missing direction with IsNearlyZero.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
  }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    // Operand order sets the sign: Cross(Up, Forward) is Right, and swapping the two gives Left.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Moves current towards target by at most maxDistance, never overshooting.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 d = target - current;
    const float sqr = d.SqrMagnitude();
    // The zero test protects the division below even when maxDistance is negative. A negative
    // distance never counts as arrival and moves current away from target.
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
    return current + d / std::sqrt(sqr) * maxDistance;
  }
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to) {
    const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio of parallel vectors just past 1, where acos would return NaN.
    const float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    const float sqr = normal.SqrMagnitude();
    if (sqr < Mathf::SqrEpsilon) return v;
    // Dividing by the squared length lets normal have any length: v (1, 2, 0) with normal (0, 2,
    // 0) loses 4 / 4 of the normal and leaves (1, 0, 0).
    return v - normal * (Dot(v, normal) / sqr);
  }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace Engine
