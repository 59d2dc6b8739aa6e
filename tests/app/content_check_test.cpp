/*
 * Checks that the shipped data files are accepted and that a product naming a picture the sprite
 * library lacks is refused. The product cases are put together as JSON text, parsed, and held
 * against the library's picture names.
 */
#include "app/automation/content_check.h"

#include <gtest/gtest.h>

#include <string>

#include "app/render/sprite_library.h"
#include "game/core/asset_load_error.h"

namespace Tolvane::App {
namespace {

using UI::Systems::Screens::Shop::Data::ProductsData;

TEST(ContentCheck, TheShippedDataFilesPass) { EXPECT_NO_THROW(CheckDataFiles()); }

TEST(ContentCheck, AProductPictureTheInterfaceCannotDrawIsRefusedNamingTheMember) {
  const SpriteLibrary sprites;
  const std::string skin = R"({"SkinType": "Minion", "Icon": "skin_minion", "TransparentIcon": "skin_minion_clear", "Price": 1})";
  struct Case {
    std::string items;
    std::string skins;
    std::string error;  // empty: accepted
  };
  // The second case swaps two letters of a picture name in the item at index 0, hence the path
  // GrowItems[0]. The third has no items and errs in its skin.
  const Case cases[] = {
      {R"({"ItemType": "Pig", "EnabledIcon": "item_pig", "DisabledIcon": "item_pig_off", "Price": 1})", skin, ""},
      {R"({"ItemType": "Pig", "EnabledIcon": "item_pig", "DisabledIcon": "item_pgi_off", "Price": 1})", skin,
       "products.json: member 'GrowItems[0].DisabledIcon': unknown picture \"item_pgi_off\""},
      {"", R"({"SkinType": "Lego", "Icon": "skin_lego", "TransparentIcon": "lego", "Price": 1})",
       "products.json: member 'Skins[0].TransparentIcon': unknown picture \"lego\""},
  };
  for (const Case& c : cases) {
    const ProductsData products =
        ProductsData::FromJson(R"({"Skins": [)" + c.skins + R"(], "GrowItems": [)" + c.items + "]}", "products.json");
    try {
      CheckProductIcons(products, sprites.Names(), "products.json");
      // Reached only when nothing was thrown, so a case that expects an error fails here.
      EXPECT_EQ(c.error, "") << "accepted";
    } catch (const CoreLogic::AssetLoadError& error) {
      EXPECT_EQ(error.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace Tolvane::App
