#pragma once
// Shapes a raw analogue stick reading for steering. The dead zone is round, so a stick resting a
// little off centre in any direction reads as still, and the distance past it is stretched back
// over 0..1, so the reading grows smoothly from zero at the edge of the dead zone instead of
// jumping to its size.
#include "engine/math/vector2.h"

namespace Engine {

// `raw` has each axis in -1..1; the result lies in the unit disc and keeps raw's direction.
// A dead zone outside 0..1 (or not a number) is held to it.
Vector2 ApplyRadialDeadZone(Vector2 raw, float deadZone);

}  // namespace Engine
