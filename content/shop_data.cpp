#include "content/shop_data.h"

#include <string>

#include "content/content_folder.h"

namespace Tolvane::Content {

namespace Shop = UI::Systems::Screens::Shop;
namespace LootBox = UI::Systems::Screens::LootBox;

std::shared_ptr<const Shop::Data::ProductsData> ProductsAsset() {
  static const auto products = std::make_shared<const Shop::Data::ProductsData>(
      Shop::Data::ProductsData::LoadFromFile(DataFile("products.json")));
  return products;
}

std::shared_ptr<const LootBox::LootData> LootAsset() {
  static const auto loot = std::make_shared<const LootBox::LootData>(LootBox::LootData::LoadFromFile(
      DataFile("loot.json"), *ProductsAsset()));
  return loot;
}

}  // namespace Tolvane::Content
