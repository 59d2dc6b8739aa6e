/*
 * Swaps one entry in a copy of the renderer's material list and hands the whole list back.
 */
#include "game/units/single_material_colorizer.h"

namespace Tolvane::Units {

void SingleMaterialColorizer::ColorizeByUnitColor(Core::UnitColor unitColor) {
  Engine::MeshRenderer* renderer = Renderer();
  if (!renderer || !Data()) return;
  auto material = Data()->GetMaterialByUnitColor(unitColor);
  std::vector<std::shared_ptr<Engine::Material>> materials = GetMaterialsCopy();
  // With three slots, indices 0 to 2 pass; -1 and 3 leave the renderer untouched.
  if (!material || _content.index < 0 || _content.index >= static_cast<int>(materials.size())) return;
  materials[static_cast<std::size_t>(_content.index)] = std::move(material);
  renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace Tolvane::Units
