/*
 * Starts the base take, then adds the weight to the unit and, for a player, to its special weight
 * as well.
 */
#include "game/track/finish_grow_items.h"

#include "game/units/player.h"

namespace Tolvane::Track {

bool FinishGrowItems::TakeBy(Units::BaseUnit& unit) {
  Units::BaseGrowItem::TakeBy(unit);
  unit.SetWeight(unit.Weight() + _content.additiveWeight);
  if (auto* player = dynamic_cast<Units::Player*>(&unit))
    player->SetSpecialWeight(player->SpecialWeight() + _content.additiveWeight);
  return true;
}

}  // namespace Tolvane::Track
