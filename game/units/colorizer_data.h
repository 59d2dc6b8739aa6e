#pragma once
// The material of each runner colour, indexed by the colour's value (Red, Blue, Green, Purple).
// Shared by every colouriser of a level.
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "game/core/unit_color.h"

namespace Tolvane::Units {

class ColorizerData {
 public:
  explicit ColorizerData(std::vector<std::shared_ptr<Engine::Material>> materials)
      : _materials(std::move(materials)) {}

  // The colour's material, or nullptr for a colour the table does not hold (Common among them).
  std::shared_ptr<Engine::Material> GetMaterialByUnitColor(Core::UnitColor color) const {
    const auto index = static_cast<std::size_t>(color);
    if (color == Core::UnitColor::Common || index >= _materials.size()) return nullptr;
    return _materials[index];
  }

 private:
  std::vector<std::shared_ptr<Engine::Material>> _materials;
};

}  // namespace Tolvane::Units
