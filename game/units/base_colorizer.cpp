/*
 * Gives subclasses the renderer's material list, or an empty one while no renderer is set.
 */
#include "game/units/base_colorizer.h"

namespace Tolvane::Units {

std::vector<std::shared_ptr<Engine::Material>> BaseColorizer::GetMaterialsCopy() const {
  if (!_renderer) return {};
  return _renderer->SharedMaterials();
}

}  // namespace Tolvane::Units
