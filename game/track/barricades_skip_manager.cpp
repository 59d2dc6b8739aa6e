/*
 * Walks the list and raises the skipped callbacks of the barricades that still exist.
 */
#include "game/track/barricades_skip_manager.h"

#include "game/track/barricade.h"

namespace Tolvane::Track {

void BarricadesSkipManager::SkipAll() {
  for (const auto& barricade : _content.barricads) {
    if (barricade) barricade->Skip();
  }
}

}  // namespace Tolvane::Track
