/*
 * Builds, blends and decomposes rotations. Euler and the half-turn case of FromToRotation go
 * through AngleAxis, LookRotation goes through an orthonormal basis, and RotateTowards turns a
 * limit in degrees into a Slerp fraction by way of Angle. Directions too short to normalise give
 * the identity. Since q and -q are the same orientation, Slerp flips one input and Angle takes the
 * absolute dot product.
 */
#include "engine/math/quaternion.h"

#include <cmath>

namespace Engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const Quaternion qx = AngleAxis(xDeg, Vector3::Right());
  const Quaternion qy = AngleAxis(yDeg, Vector3::Up());
  const Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
  return qy * qx * qz;  // z first, then x, then y
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  if (n.IsNearlyZero()) return Identity();
  // Rotating a vector applies the quaternion on both sides, hence half the angle: 90 degrees about
  // Up is (0, 0.707, 0, 0.707).
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {
// Rotation matrix columns (right, up, forward) to a quaternion.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch first solves for a component that is not small, s being four times it, which keeps
  // the divisions away from zero. A half turn about Up has trace -1 and m11 largest, so s = 4 and
  // y = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f.IsNearlyZero()) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-12f) {
    // Looking straight along `up`: any right vector perpendicular to forward will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f);
  }
  r = r.Normalized();
  // Already unit length, because f and r are unit and perpendicular. The operand order matters:
  // forward x right is up in this frame.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  // For opposite directions the cross product vanishes and gives no axis, so any perpendicular one
  // serves; Up takes over when a lies along Right.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // Adding 1 to the dot product halves the angle once normalised: perpendicular directions give w
  // = 1 beside a unit c, so w becomes 0.707, a 90 degree turn.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Normalized() const {
  const float squared = x * x + y * y + z * z + w * w;
  const float m = std::sqrt(squared);
  if (m < 1e-12f) return Identity();
  const float inverse = 1.0f / m;
  return {x * inverse, y * inverse, z * inverse, w * inverse};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // Negating b keeps its orientation but makes the blend take the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close together, sin(theta) nears zero and the division below loses precision, so a normalised
  // straight blend stands in.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Angle reports 0 for gaps below about 0.16 degrees, so the last bit is a jump; this also keeps
  // the division from zero.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  // Entries of the rotation matrix R = Ry * Rx * Rz that the decomposition needs.
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  // m12 is -sin(x); rounding can carry it just past 1, where asin would return NaN.
  const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  ex = std::asin(sx);
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: z and y turn about the same axis, so put it all in y.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
          Mathf::Repeat360(ez * Mathf::Rad2Deg)};
}

}  // namespace Engine
