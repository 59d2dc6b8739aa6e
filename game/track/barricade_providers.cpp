/*
 * Looks up the sequence's current entry, giving null once the index is past the end.
 */
#include "game/track/barricade_providers.h"

namespace Tolvane::Track {

Barricade* MultiBarricadeProvider::GetBarricade() const {
  return _index < _content.barricades.size() ? _content.barricades[_index].Get() : nullptr;
}

}  // namespace Tolvane::Track
