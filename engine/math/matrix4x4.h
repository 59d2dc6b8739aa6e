#pragma once
// A 4x4 matrix, column-major (m[column * 4 + row]), for transforms and projections.
#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translation(Vector3 t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;      // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine
  Vector3 MultiplyVector(Vector3 v) const;
  // General inverse; the identity when the matrix is singular.
  Matrix4x4 Inverse() const;
};

}  // namespace Engine
