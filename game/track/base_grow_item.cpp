/*
 * Turns the trigger off before the flight begins, and deactivates the item only when the flight's
 * callback runs.
 */
#include "game/track/base_grow_item.h"

#include "engine/core/scene_object.h"

namespace Tolvane::Track {

bool BaseGrowItem::TakeBy(Units::BaseUnit& unit) {
  SetTriggerColliderEnabled(false);
  FlyTo(unit, [this] {
    StopAllSequences();
    GetSceneObject().SetActive(false);
  });
  return true;
}

}  // namespace Tolvane::Track
