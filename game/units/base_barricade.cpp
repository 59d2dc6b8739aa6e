/*
 * Passes the touch back to the unit, whose HandleBarricade decides whether a passage starts.
 */
#include "game/units/base_barricade.h"

#include "game/units/base_unit.h"

namespace Tolvane::Units {

void BaseBarricade::OnTouchedBy(BaseUnit& unit) { unit.HandleBarricade(*this); }

}  // namespace Tolvane::Units
