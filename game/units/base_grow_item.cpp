/*
 * Passes a touch to the unit, which asks IsAvailable before calling TakeBy.
 */
#include "game/units/base_grow_item.h"

#include "engine/core/scene_object.h"
#include "game/units/base_unit.h"

namespace Tolvane::Units {

void BaseGrowItem::OnTouchedBy(BaseUnit& unit) { unit.HandleGrowItem(*this); }

bool BaseGrowItem::TakeBy(BaseUnit& unit) {
  // Off before the flight starts, so no second unit can trigger the item on its way.
  SetTriggerColliderEnabled(false);
  FlyTo(unit, [this] {
    StopAllSequences();
    GetSceneObject().SetActive(false);
  });
  return true;
}

}  // namespace Tolvane::Units
