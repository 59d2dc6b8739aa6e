#include "engine/animation/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"

namespace Engine {

namespace {

constexpr float Epsilon = 1e-5f;

// The part of v across the unit direction axis, normalised; zero when v lies along it.
Vector3 Across(Vector3 v, Vector3 axis) {
  const Vector3 across = v - axis * Vector3::Dot(v, axis);
  return across.SqrMagnitude() > Epsilon * Epsilon ? across.Normalized() : Vector3::Zero();
}

// Turns `bone` in world space so that the direction `from` (world, from the bone) points along `to`.
void Aim(Transform& bone, Vector3 from, Vector3 to) {
  if (from.SqrMagnitude() < Epsilon * Epsilon || to.SqrMagnitude() < Epsilon * Epsilon) return;
  bone.SetRotation(Quaternion::FromToRotation(from, to) * bone.Rotation());
}

}  // namespace

void SolveTwoBoneIK(const TwoBoneLimb& limb, Vector3 goal, Vector3 bendHint, float weight) {
  if (!limb.root || !limb.middle || !limb.end) return;
  if (!std::isfinite(weight) || weight <= 0.0f || !std::isfinite(goal.x + goal.y + goal.z)) return;
  weight = std::min(weight, 1.0f);
  const Vector3 a = limb.root->Position();
  const Vector3 b = limb.middle->Position();
  const Vector3 c = limb.end->Position();
  const float upper = (b - a).Magnitude();
  const float lower = (c - b).Magnitude();
  if (upper < Epsilon || lower < Epsilon) return;

  const Vector3 target = c + (goal - c) * weight;
  const Vector3 toTarget = target - a;
  if (toTarget.SqrMagnitude() < Epsilon * Epsilon) return;
  const Vector3 axis = toTarget.Normalized();
  // Out of reach: the limb points at the goal, almost straight (a hair of bend keeps the elbow's
  // side). Too near: folded as far as the two lengths allow.
  const float reach =
      std::clamp(toTarget.Magnitude(), std::fabs(upper - lower) + Epsilon, (upper + lower) * 0.9999f);

  Vector3 bend = Across(bendHint, axis);
  if (bend == Vector3::Zero()) bend = Across(b - a, axis);
  if (bend == Vector3::Zero()) bend = Across(Vector3::Up(), axis);
  if (bend == Vector3::Zero()) bend = Across(Vector3::Forward(), axis);

  const float cosRoot =
      std::clamp((upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach), -1.0f, 1.0f);
  const float sinRoot = std::sqrt(std::max(0.0f, 1.0f - cosRoot * cosRoot));
  const Vector3 elbow = a + (axis * cosRoot + bend * sinRoot) * upper;
  const Vector3 hand = a + axis * reach;

  Aim(*limb.root, b - a, elbow - a);
  const Vector3 nowMiddle = limb.middle->Position();
  Aim(*limb.middle, limb.end->Position() - nowMiddle, hand - nowMiddle);
}

}  // namespace Engine
