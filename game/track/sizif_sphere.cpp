/*
 * Accumulates a pitch angle and writes it out whole, with yaw fixed at 180.
 */
#include "game/track/sizif_sphere.h"

#include "engine/core/transform.h"

namespace Tolvane::Track {

void SizifSphere::Move() {
  _angle -= DEGREES_PER_MOVE;
  GetTransform().SetLocalEulerAngles({_angle, 180.0f, 0.0f});
}

}  // namespace Tolvane::Track
