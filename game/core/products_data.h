#pragma once
// The shop's catalogue: the skins and the grow-item models, each list in shop order (the buy
// button offers the first one not owned). Read-only to the game.
//
// Loaded from a JSON file under content/data/:
//   {"Skins": [{"SkinType": "Minion", "Icon": "skin_minion", "TransparentIcon": "skin_minion_clear",
//               "Price": 250}, ...],
//    "GrowItems": [{"ItemType": "Pig", "EnabledIcon": "item_pig", "DisabledIcon": "item_pig_off",
//                   "Price": 100}, ...]}
// Icons are sprite names. A type listed twice, an unknown type or member, or a negative price is an
// error naming the file and the member.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "game/core/grow_item_product_data.h"
#include "game/core/skin_product_data.h"

namespace Tolvane::Core {

struct ProductsData {
  std::vector<GrowItemProductData> GrowItems;
  std::vector<SkinProductData> Skins;

  // Throws Core::AssetLoadError naming `sourceName` and the member at fault.
  static ProductsData FromJson(std::string_view text, std::string_view sourceName);
  static ProductsData LoadFromFile(const std::filesystem::path& path);

  // The skin product of that type, if the catalogue sells it.
  std::optional<SkinProductData> FindSkin(SkinType type) const;
};

}  // namespace Tolvane::Core
