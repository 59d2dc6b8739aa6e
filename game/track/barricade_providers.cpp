/*
 * Looks up the current barricade by index, giving null past the end of the sequence.
 */
#include "game/track/barricade_providers.h"

namespace Tolvane::InteractableObjects::Barricades {

Barricade* MultiBarricadeProvider::GetBarricade() const {
  return _index < _content.barricades.size() ? _content.barricades[_index].Get() : nullptr;
}

}  // namespace Tolvane::InteractableObjects::Barricades
