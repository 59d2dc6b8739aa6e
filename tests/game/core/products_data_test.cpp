/*
 * Checks two loaders of which the second needs the first: the shop catalogue is parsed from JSON,
 * and the loot data is then parsed against it, so that the skins it names turn into catalogue
 * entries. Valid input is compared value by value. Faulty input has to raise AssetLoadError, whose
 * text is searched for the file and the member at fault.
 */
#include "game/core/products_data.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/asset_load_error.h"
#include "game/ui/loot_data.h"

namespace Tolvane::UI {
namespace {

using Core::ProductsData;

// SKIN and ITEM are single array entries, not whole documents; Products puts the lists around
// them.
constexpr char SKIN[] = R"({"SkinType": "Minion", "Icon": "a", "TransparentIcon": "b", "Price": 250})";
constexpr char ITEM[] = R"({"ItemType": "Pig", "EnabledIcon": "c", "DisabledIcon": "d", "Price": 100})";

// Joins the arguments in verbatim and checks nothing. Each may therefore be empty, hold several
// entries with commas between them, or hold something wrong on purpose, such as a bare 7.
std::string Products(const std::string& skins, const std::string& items) {
  return R"({"Skins": [)" + skins + R"(], "GrowItems": [)" + items + "]}";
}

// Gives the message of a refused load, or "(loaded)", which contains none of the expected messages
// and so fails the search below.
std::string ProductsError(const std::string& text) {
  try {
    ProductsData::FromJson(text, "products.json");
  } catch (const Core::AssetLoadError& error) {
    return error.what();
  }
  return "(loaded)";
}

TEST(ProductsData, ReadsBothListsInShopOrder) {
  // The second skin costs 0, the lowest price that is accepted, and its position shows that the
  // order of the file is kept.
  const ProductsData data = ProductsData::FromJson(
      Products(
          std::string(SKIN) + R"(, {"SkinType": "Lego", "Icon": "e", "TransparentIcon": "f", "Price": 0})",
          ITEM),
      "products.json");
  // An assertion that ends the test, because indexing a shorter vector below would be undefined
  // behaviour.
  ASSERT_EQ(data.Skins.size(), 2u);
  EXPECT_EQ(data.Skins[0].Type, Core::SkinType::Minion);
  EXPECT_EQ(data.Skins[0].Icon.texture, "a");
  EXPECT_EQ(data.Skins[0].TransparentIcon.texture, "b");
  EXPECT_EQ(data.Skins[0].Price, 250);
  EXPECT_EQ(data.Skins[1].Type, Core::SkinType::Lego);
  ASSERT_EQ(data.GrowItems.size(), 1u);
  EXPECT_EQ(data.GrowItems[0].Type, Core::GrowItemType::Pig);
  EXPECT_EQ(data.GrowItems[0].EnabledIcon.texture, "c");
  EXPECT_EQ(data.GrowItems[0].DisabledIcon.texture, "d");
  EXPECT_EQ(data.GrowItems[0].Price, 100);
  EXPECT_TRUE(data.FindSkin(Core::SkinType::Lego).has_value());
  // Halk is a valid skin type that this catalogue does not list, so the result is an empty
  // optional and not an error.
  EXPECT_FALSE(data.FindSkin(Core::SkinType::Halk).has_value());
}

TEST(ProductsData, AFaultyFileIsRefusedNamingTheFileAndTheMember) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Indexes in messages count from 0, and a duplicate is reported at its second place: two Minions
  // give 'Skins[1]'. An empty list of skins is refused, but an empty list of grow items is not,
  // and the loot tests below build their catalogue that way.
  const Case cases[] = {
      {"[]", "products.json"},
      {R"({"GrowItems": []})", "products.json: member 'Skins': missing"},
      {R"({"Skins": {}, "GrowItems": []})", "products.json: member 'Skins': expected an array"},
      {R"({"Skins": [], "GrowItems": [], "Hats": []})", "products.json: unknown member 'Hats'"},
      {Products("", ITEM), "products.json: member 'Skins': is empty"},
      {Products(R"({"SkinType": "Robot", "Icon": "a", "TransparentIcon": "b", "Price": 1})", ""),
       "products.json: member 'Skins[0].SkinType': \"Robot\" is no known type"},
      {Products(R"({"SkinType": "Minion", "Icon": "a", "TransparentIcon": "b", "Price": -5})", ""),
       "products.json: member 'Skins[0].Price': -5 is below 0"},
      {Products(R"({"SkinType": "Minion", "Icon": "a", "TransparentIcon": "b", "Price": 1.5})", ""),
       "products.json: member 'Skins[0].Price': expected a 32-bit integer"},
      {Products(R"({"SkinType": "Minion", "Icon": "", "TransparentIcon": "b", "Price": 1})", ""),
       "products.json: member 'Skins[0].Icon': expected a sprite name"},
      {Products(R"({"SkinType": "Minion", "TransparentIcon": "b", "Price": 1})", ""),
       "products.json: member 'Skins[0].Icon': missing"},
      {Products(std::string(SKIN) + ", " + SKIN, ""),
       "products.json: member 'Skins[1]': Minion is listed twice"},
      {Products(SKIN, R"({"ItemType": "Pig", "EnabledIcon": "c", "DisabledIcon": "d", "Price": 1, "Size": 2})"),
       "products.json: member 'GrowItems[0].Size': unknown member"},
      {Products(SKIN, "7"), "products.json: member 'GrowItems[0]': expected an object"},
  };
  for (const Case& c : cases) {
    // A search rather than an equality, so a case may give just the start of a message; for "[]"
    // only the file name is required.
    EXPECT_NE(ProductsError(c.text).find(c.message), std::string::npos) << c.text << "\n"
                                                                        << ProductsError(c.text);
  }
}

TEST(LootData, ReadsTheAmountsAndTakesTheSkinsFromTheCatalogue) {
  const ProductsData products = ProductsData::FromJson(Products(SKIN, ""), "products.json");
  // The loot file holds only the name of the skin. Its icon "a" and price 250 can come only from
  // the catalogue entry in SKIN. A money reward of 0 is accepted.
  const auto loot = LootData::FromJson(
      R"({"MoneyRewards": [50, 0, 75], "SkinsVariants": ["Minion"]})", "loot.json", products);
  EXPECT_EQ(loot.MoneyRewards, (std::vector<int>{50, 0, 75}));
  ASSERT_EQ(loot.SkinsVariants.size(), 1u);
  EXPECT_EQ(loot.SkinsVariants[0].Icon.texture, "a");
  EXPECT_EQ(loot.SkinsVariants[0].Price, 250);
}

TEST(LootData, AFaultyFileIsRefusedNamingTheFileAndTheMember) {
  const ProductsData products = ProductsData::FromJson(Products(SKIN, ""), "products.json");
  // The return type has to be written out. Without it the lambda would return a const char* from
  // what(), which points into an exception that is gone once the handler ends.
  const auto error = [&](const std::string& text) -> std::string {
    try {
      LootData::FromJson(text, "loot.json", products);
    } catch (const Core::AssetLoadError& e) {
      return e.what();
    }
    return "(loaded)";
  };
  struct Case {
    std::string text;
    std::string message;
  };
  // Two kinds of wrong skin are told apart: Lego is a known type but missing from this catalogue,
  // which holds only Minion, while 3 names no type at all. The amounts must not be empty, and one
  // bad entry among good ones refuses the file.
  const Case cases[] = {
      {R"({"MoneyRewards": [], "SkinsVariants": []})", "loot.json: member 'MoneyRewards': is empty"},
      {R"({"SkinsVariants": []})", "loot.json: member 'MoneyRewards': missing"},
      {R"({"MoneyRewards": [10, -1], "SkinsVariants": []})",
       "loot.json: member 'MoneyRewards[1]': -1 is below 0"},
      {R"({"MoneyRewards": [10, "x"], "SkinsVariants": []})",
       "loot.json: member 'MoneyRewards[1]': expected a 32-bit"},
      {R"({"MoneyRewards": [10]})", "loot.json: member 'SkinsVariants': missing"},
      {R"({"MoneyRewards": [10], "SkinsVariants": ["Lego"]})",
       "loot.json: member 'SkinsVariants[0]': Lego is not sold in the shop"},
      {R"({"MoneyRewards": [10], "SkinsVariants": ["Minion", "Minion"]})",
       "loot.json: member 'SkinsVariants[1]': Minion is listed twice"},
      {R"({"MoneyRewards": [10], "SkinsVariants": [3]})",
       "loot.json: member 'SkinsVariants[0]': 3 is no known skin"},
      {R"({"MoneyRewards": [10], "SkinsVariants": [], "Keys": 3})", "loot.json: unknown member 'Keys'"},
  };
  for (const Case& c : cases)
    EXPECT_NE(error(c.text).find(c.message), std::string::npos) << c.text << "\n" << error(c.text);
}

}  // namespace
}  // namespace Tolvane::UI
