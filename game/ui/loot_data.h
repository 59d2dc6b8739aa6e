#pragma once
// What a loot box can give: money amounts, each equally likely, and the skins it can drop. The
// victory screen's free-skin gift draws from the same skins. Read-only to the game.
//
// Loaded from a JSON file under content/data/:
//   {"MoneyRewards": [50, 100, 150], "SkinsVariants": ["Minion", "Lego"]}
// Skins are named by type and taken from the shop's catalogue, so each has its pictures. An empty
// or missing MoneyRewards, a negative amount, a skin the catalogue does not sell or a skin named
// twice is an error naming the file and the member.
#include <filesystem>
#include <string_view>
#include <vector>

#include "game/core/products_data.h"
#include "game/core/skin_product_data.h"

namespace Tolvane::UI {

struct LootData {
  std::vector<int> MoneyRewards;  // never empty once loaded
  std::vector<Core::SkinProductData> SkinsVariants;

  // Throws Core::AssetLoadError naming `sourceName` and the member at fault.
  static LootData FromJson(std::string_view text, std::string_view sourceName,
                           const Core::ProductsData& products);
  static LootData LoadFromFile(const std::filesystem::path& path, const Core::ProductsData& products);
};

}  // namespace Tolvane::UI
