/*
 * Passes the touch to the unit, which checks OnlyPlayer before calling Play.
 */
#include "game/units/base_unit_scripted_action.h"

#include "game/units/base_unit.h"

namespace Tolvane::Units {

void BaseUnitScriptedAction::OnTouchedBy(BaseUnit& unit) { unit.HandleScriptedAction(*this); }

}  // namespace Tolvane::Units
