/*
 * Loads the products and the loot from their data files on first use and shares one read-only copy
 * of each; loot needs the products, so they load first.
 */
#include "content/shop_data.h"

#include <string>

#include "content/content_folder.h"

namespace Tolvane::Content {

std::shared_ptr<const Core::ProductsData> ProductsAsset() {
  static const auto products = std::make_shared<const Core::ProductsData>(
      Core::ProductsData::LoadFromFile(DataFile("products.json")));
  return products;
}

std::shared_ptr<const UI::LootData> LootAsset() {
  // If loading throws, the static stays unset and the next call tries again.
  static const auto loot = std::make_shared<const UI::LootData>(UI::LootData::LoadFromFile(
      DataFile("loot.json"), *ProductsAsset()));
  return loot;
}

}  // namespace Tolvane::Content
