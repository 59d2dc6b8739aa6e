/*
 * Pins down the conventions of the math types by applying them to known vectors: the sense and
 * order of rotations, the range of angles read back, and the behaviour at limits such as a zero
 * vector. Rotations are mostly compared by what they do to a vector, since different angles can
 * describe the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "tests/engine/vector_expectations.h"

namespace Engine {
namespace {

TEST(Rotation, YawTurnsForwardTowardsRightAndPitchTurnsItDown) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},  {{0, -90, 0}, {-1, 0, 0}}, {{0, 180, 0}, {0, 0, -1}},
      {{90, 0, 0}, {0, -1, 0}}, {{0, 0, 90}, {0, 0, 1}},   {{0, 30, 0}, {0.5f, 0, 0.8660254f}},
  };
  for (const Case& c : cases) {
    ExpectNear(Quaternion::Euler(c.euler) * Vector3::Forward(), c.forward);
  }
  // Roll turns right towards up.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), {0, 1, 0});
}

TEST(Rotation, EulerAppliesZThenXThenY) {
  const Quaternion combined = Quaternion::Euler(30, 40, 50);
  // In a quaternion product the rightmost factor acts on the vector first, so this reads as Z by
  // 50, then X by 30, then Y by 40.
  const Quaternion stepwise = Quaternion::AngleAxis(40, Vector3::Up()) *
                              Quaternion::AngleAxis(30, Vector3::Right()) *
                              Quaternion::AngleAxis(50, Vector3::Forward());
  const Vector3 v{0.3f, -0.2f, 0.9f};
  ExpectNear(combined * v, stepwise * v);
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // Angles outside the range wrap by a full turn: -90 reads back as 270 and 450 as 90.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},     {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}}, {{0, 450, 0}, {0, 90, 0}},    {{45, 200, 300}, {45, 200, 300}},
      {{0, 0, -30}, {0, 0, 330}}, {{80, 10, 5}, {80, 10, 5}},
  };
  for (const Case& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    ExpectNear(e, c.out, 2e-3f);
    EXPECT_GE(e.x, 0.0f);
    EXPECT_LT(e.y, 360.0f);
  }
  // Straight down: the reading differs but describes the same rotation.
  const Quaternion q = Quaternion::Euler(90, 30, 20);
  // At a pitch of 90 yaw and roll turn about the same line, so the angles can't be compared one by
  // one. Two axes that agree settle the whole rotation.
  const Quaternion back = Quaternion::Euler(q.EulerAngles());
  ExpectNear(back * Vector3::Forward(), q * Vector3::Forward());
  ExpectNear(back * Vector3::Up(), q * Vector3::Up());
}

TEST(Rotation, LookRotationFacesTargetAndKeepsUp) {
  const Quaternion q = Quaternion::LookRotation({1, 0, 1});
  ExpectNear(q * Vector3::Forward(), Vector3{1, 0, 1}.Normalized());
  ExpectNear(q * Vector3::Up(), {0, 1, 0});
  ExpectNear(q.EulerAngles(), {0, 45, 0}, 1e-3f);
  // Straight up still gives a valid rotation.
  ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward(), {0, 1, 0});
}

TEST(Vectors, AngleLerpMoveTowardsAndZeroTest) {
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180.0f, 1e-3f);
  // A zero vector has no direction; the answer is a plain 0 and not the NaN of a division by zero
  // length.
  EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
  ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 0.25f), {2.5f, 0, 0});
  // A factor of 2 is held to 1, so the result stops at the end point.
  ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), {10, 0, 0});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, 0, 2), 3);
  // The zero test is on the squared length: 1e-5 in each axis is just below the threshold.
  EXPECT_TRUE((Vector3{5e-6f, 5e-6f, 5e-6f}).IsNearlyZero());
  // The squared length is 1e-8 here and 7.5e-11 in the case above, so the threshold lies between
  // them.
  EXPECT_FALSE((Vector3{1e-4f, 0, 0}).IsNearlyZero());
  EXPECT_EQ(Vector2(3, 4).Normalized(), Vector2(0.6f, 0.8f));
}

TEST(Matrices, TrsAndInverseRoundTrip) {
  // The scale differs per axis, so an inverse that merely transposed the rotation would fail the
  // round trip.
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 70, -20), {2, 1, 0.5f});
  const Vector3 p{0.4f, -1.0f, 2.0f};
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  ExpectNear(m.MultiplyPoint3x4({0, 0, 0}), {1, 2, 3});
}

}  // namespace
}  // namespace Engine
