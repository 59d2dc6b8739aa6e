#pragma once
// Bends a two-bone limb (shoulder, elbow, hand; hip, knee, foot) so that its end reaches a goal:
// the root bone turns to aim the limb, the middle joint bends by the law of cosines towards a
// bend hint (the direction the elbow or knee should point), and a goal out of reach is clamped to
// the limb's length, so the limb straightens towards it instead of stretching. Bone lengths are
// measured from the current pose; only rotations change.
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace Engine {

struct TwoBoneLimb {
  Transform* root = nullptr;    // shoulder or hip
  Transform* middle = nullptr;  // elbow or knee, a child of root
  Transform* end = nullptr;     // hand or foot, a child of middle
};

// `weight` in [0, 1] blends from the pose as it is (0) to the goal reached (1). `bendHint` is a
// world direction; where it lies along the limb the current bend is kept.
void SolveTwoBoneIK(const TwoBoneLimb& limb, Vector3 goal, Vector3 bendHint, float weight = 1.0f);

}  // namespace Engine
