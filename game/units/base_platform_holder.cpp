/*
 * Passes the touch to the unit's virtual HandleGrowItemsHolder, which Bot overrides to skip
 * repeats.
 */
#include "game/units/base_platform_holder.h"

#include "game/units/base_unit.h"

namespace Tolvane::Units {

void BasePlatformHolder::OnTouchedBy(BaseUnit& unit) { unit.HandleGrowItemsHolder(*this); }

}  // namespace Tolvane::Units
