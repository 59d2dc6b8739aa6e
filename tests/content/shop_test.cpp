// The shop scene: tabs, slots, the buy order, equipping, saving after a purchase and the preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/shop_data.h"
#include "game/core/products_data.h"
#include "game/shop/shop_screen.h"
#include "game/shop/shop_screen_slot.h"
#include "game/track/model_changer.h"
#include "game/units/unit_skin_changer.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Core::GrowItemType;
using Core::SkinType;
using nlohmann::json;
using Shop::ShopScreen;
using Shop::ShopScreenSlot;
using Core::ProductsData;

// The catalogue the game ships: six skins and six models, the ones a new game owns first and free.
TEST(ShippedProducts, SixSkinsAndSixModelsInShopOrder) {
  const ProductsData& products = *Content::ProductsAsset();
  // These checks are fatal because the lines after them index both lists up to 5.
  ASSERT_EQ(products.Skins.size(), 6u);
  ASSERT_EQ(products.GrowItems.size(), 6u);
  EXPECT_EQ(products.Skins[0].Type, SkinType::Normal);
  EXPECT_EQ(products.Skins[0].Price, 0);
  EXPECT_EQ(products.GrowItems[0].Type, GrowItemType::ChikensLeg);
  EXPECT_EQ(products.GrowItems[0].Price, 0);
  // Prices rise strictly, so the first product not owned, which is the one the buy button offers,
  // is also the cheapest one left.
  for (std::size_t i = 1; i < 6; ++i) {
    EXPECT_GT(products.Skins[i].Price, products.Skins[i - 1].Price) << i;
    EXPECT_GT(products.GrowItems[i].Price, products.GrowItems[i - 1].Price) << i;
  }
  EXPECT_EQ(Content::LootAsset()->SkinsVariants.size(), 5u);
  EXPECT_FALSE(Content::LootAsset()->MoneyRewards.empty());
}

struct ShopTest : GameFixture {
  // Goes to the shop as a player would, by its button, and waits out the change of scene. If the
  // shop has not come up, the fatal check keeps the test body from running against the wrong
  // scene.
  void SetUp() override {
    GameFixture::SetUp();
    Tap("ShopButton");
    Seconds(2.1);
    ASSERT_EQ(Dump()["scene"], "Shop");
  }
  ShopScreen& Screen() { return *world.FindFirst<ShopScreen>(); }
  // Slots count from 0, as their object names do: Slot(1) is the object Slot1. The index is not
  // checked, so keep it from 0 to 5.
  ShopScreenSlot& Slot(int i) { return *Screen().GetContent().slots[static_cast<std::size_t>(i)]; }
  // Sells these products instead of the shipped ones, from the skins tab.
  void Sell(ProductsData products) {
    // Copies the content, swaps only the products and sets it back. SetTab then makes the screen
    // show them, so any change to the owned skins has to be made before calling Sell.
    auto content = Screen().GetContent();
    content.products = std::make_shared<const ProductsData>(std::move(products));
    Screen().SetContent(std::move(content));
    Screen().SetTab(ShopScreen::Tab::Skins);
  }
  // Asks for activity in the hierarchy, so an object under a hidden parent counts as not shown
  // even when it is active itself.
  bool Shows(const std::string& name) {
    for (const auto& object : world.ActiveScene().Objects()) {
      if (object->Name() == name && object->ActiveInHierarchy()) return true;
    }
    return false;
  }
  SkinType Preview() { return Screen().GetContent().skinChanger->CurrentType(); }
  // Tests compare this count before and after an action, so saves made on the way into the shop do
  // not matter.
  int Saves() const { return static_cast<int>(store.saves.size()); }
};

TEST_F(ShopTest, TheShopOpensOnTheSkinsTabWithTheEquippedSkinFramed) {
  EXPECT_EQ(Screen().CurrentTab(), ShopScreen::Tab::Skins);
  EXPECT_FALSE(Screen().GetContent().skinsTabButtonInactive->ActiveSelf());
  EXPECT_TRUE(Screen().GetContent().itemsTabButtonInactive->ActiveSelf());
  EXPECT_TRUE(Slot(0).IsActive());
  EXPECT_EQ(Slot(0).Image().texture, "skin_normal");
  // A skin not owned shows the shared locked picture instead of its own.
  for (int i = 1; i < 6; ++i) {
    EXPECT_FALSE(Slot(i).IsActive());
    EXPECT_EQ(Slot(i).Image().texture, "skin_locked");
  }
  // The offer is the price of the first skin missing, not of the equipped one, which is free.
  EXPECT_EQ(TextOf("BuyButtonText"), "500");
  EXPECT_EQ(Preview(), SkinType::Normal);
}

TEST_F(ShopTest, TheBuyButtonOffersTheFirstSkinNotOwnedWhicheverSlotIsTapped) {
  // A copy, so that the prices set below stay within this test and the shipped catalogue is left
  // alone.
  ProductsData products = *Content::ProductsAsset();
  products.Skins[0].Price = 100;
  products.Skins[1].Price = 250;
  products.Skins[2].Price = 500;
  // With the first two skins owned, the third is next: the button must read 500, not the 100 or
  // 250 of those before it.
  Data().SkinsOwned = {SkinType::Normal, SkinType::Minion};
  Sell(products);
  EXPECT_EQ(TextOf("BuyButtonText"), "500");
  // Slot4 and Slot2 hold skins not owned and Slot1 an owned one. Only the tap on Slot1 moves the
  // frame, and none of the three changes the offer.
  for (const char* slot : {"Slot4", "Slot1", "Slot2"}) {
    Tap(slot);
    EXPECT_EQ(TextOf("BuyButtonText"), "500") << slot;
  }
  // Tapping an owned skin wears it; one not owned leaves the frame where it was.
  EXPECT_TRUE(Slot(1).IsActive());
  EXPECT_EQ(Data().UnitSkinType, SkinType::Minion);
  EXPECT_EQ(Preview(), SkinType::Minion);
  Tap("Slot3");
  EXPECT_TRUE(Slot(1).IsActive());
  EXPECT_FALSE(Slot(3).IsActive());
}

TEST_F(ShopTest, ExactlyThePriceBuysEquipsAndSavesAndOneShortDoesNothing) {
  // One short of the price of 500: the tap may change neither the money nor the owned skins, and
  // must not write a save.
  Data().Money.SetValue(499);
  const int saves = Saves();
  Tap("BuyButton");
  EXPECT_EQ(Data().Money.Value(), 499);
  EXPECT_EQ(Dump()["game"]["SkinsOwned"], json::array({"Normal"}));
  EXPECT_EQ(Saves(), saves);

  Data().Money.SetValue(500);
  Tap("BuyButton");
  EXPECT_EQ(Data().Money.Value(), 0);
  EXPECT_EQ(TextOf("MoneyText"), "0");
  // Exactly one save for the purchase, and it already holds the new skin, its equipping and the
  // reduced money together.
  ASSERT_EQ(Saves(), saves + 1);
  EXPECT_EQ(LastSave()["SkinsOwned"], json::array({"Normal", "Minion"}));
  EXPECT_EQ(LastSave()["UnitSkinType"], "Minion");
  EXPECT_EQ(LastSave()["Money"], 0);
  EXPECT_TRUE(Slot(1).IsActive());
  EXPECT_FALSE(Slot(0).IsActive());
  EXPECT_EQ(Slot(1).Image().texture, "skin_minion");
  EXPECT_EQ(Preview(), SkinType::Minion);
  // The offer moves on to the next skin as soon as the purchase is made.
  EXPECT_EQ(TextOf("BuyButtonText"), "1000");
}

TEST_F(ShopTest, TheItemsTabSellsModelsAndLeavesThePreviewInTheWornSkin) {
  Data().SkinsOwned = {SkinType::Normal, SkinType::Lego};
  Data().UnitSkinType = SkinType::Lego;
  // The owned and worn skins were changed behind the screen's back; setting the tab again, though
  // it is already open, makes the screen read them.
  Screen().SetTab(ShopScreen::Tab::Skins);
  Tap("ItemsTabButton");
  EXPECT_EQ(Screen().CurrentTab(), ShopScreen::Tab::Items);
  EXPECT_TRUE(Screen().GetContent().skinsTabButtonInactive->ActiveSelf());
  EXPECT_FALSE(Screen().GetContent().itemsTabButtonInactive->ActiveSelf());
  EXPECT_EQ(Preview(), SkinType::Lego);
  EXPECT_TRUE(Slot(0).IsActive());
  EXPECT_EQ(Slot(0).Image().texture, "item_chikensleg");
  EXPECT_EQ(Slot(1).Image().texture, "item_pill_off");
  EXPECT_EQ(TextOf("BuyButtonText"), "300");
  // Exactly the price of the second model. Buying it equips it too, as with skins, but under the
  // model's own entry in the save.
  Data().Money.SetValue(300);
  Tap("BuyButton");
  EXPECT_EQ(LastSave()["GrowItemsOwned"], json::array({"ChikensLeg", "Pill"}));
  EXPECT_EQ(LastSave()["GrowItemSkinType"], "Pill");
  EXPECT_EQ(Slot(1).Image().texture, "item_pill");
  EXPECT_TRUE(Slot(1).IsActive());
  // On this tab the same slot stands for a model, so the tap equips ChikensLeg and leaves the worn
  // skin alone.
  Tap("Slot0");
  EXPECT_EQ(Data().GrowItemSkinType, GrowItemType::ChikensLeg);
  // Coming back, Lego is still framed: neither the model bought nor the one tapped has touched the
  // skin.
  Tap("SkinsTabButton");
  EXPECT_EQ(Slot(2).Image().texture, "skin_lego");
  EXPECT_TRUE(Slot(2).IsActive());
}

// The podium shows what the open tab sells: the character in its skin, or the equipped model.
TEST_F(ShopTest, TheItemsTabPreviewsTheEquippedModelInPlaceOfTheCharacter) {
  // Changed while the skins tab is open, where no model is shown; opening the items tab is what
  // brings Donut up on the podium.
  Data().GrowItemsOwned = {GrowItemType::ChikensLeg, GrowItemType::Donut};
  Data().GrowItemSkinType = GrowItemType::Donut;
  const auto& item = Screen().GetContent().itemPreview;
  ASSERT_TRUE(item);
  EXPECT_TRUE(Shows("PreviewCharacter"));
  EXPECT_FALSE(Shows("PreviewItem"));
  Tap("ItemsTabButton");
  EXPECT_FALSE(Shows("PreviewCharacter"));
  EXPECT_TRUE(Shows("PreviewItem"));
  EXPECT_EQ(item->Type(), GrowItemType::Donut);
  // Equipping another owned model changes the podium at once, with no need to reopen the tab.
  Tap("Slot0");
  EXPECT_EQ(item->Type(), GrowItemType::ChikensLeg);
  Tap("SkinsTabButton");
  EXPECT_TRUE(Shows("PreviewCharacter"));
  EXPECT_FALSE(Shows("PreviewItem"));
}

// Each tab decides for itself: with all skins owned there is no next price and the button is
// hidden, while the items tab still has models to sell and shows it again.
TEST_F(ShopTest, WithEveryProductOfATabOwnedItsBuyButtonGoes) {
  Data().SkinsOwned = {SkinType::Normal, SkinType::Minion, SkinType::Lego,
                       SkinType::Monkey, SkinType::Halk,   SkinType::Gachy};
  Screen().SetTab(ShopScreen::Tab::Skins);
  EXPECT_FALSE(Shows("BuyButton"));
  EXPECT_FALSE(Screen().NextPrice().has_value());
  Tap("ItemsTabButton");
  EXPECT_TRUE(Shows("BuyButton"));
}

TEST_F(ShopTest, SlotsBeyondTheLastProductAreHiddenAndIgnoredWhileTheListGoesOnPastTheSlots) {
  ProductsData products = *Content::ProductsAsset();
  // Four products fill Slot0 to Slot3, which leaves the last two slots without one.
  products.Skins.resize(4);
  Sell(products);
  EXPECT_TRUE(Shows("Slot3"));
  EXPECT_FALSE(Shows("Slot4"));
  EXPECT_FALSE(Shows("Slot5"));
  // Calls the handler directly, since a hidden slot offers nothing to tap. The handler has to cope
  // with a slot whose index lies past the end of the product list.
  Screen().OnSlotClicked(Slot(5));  // a stray tap changes nothing
  EXPECT_EQ(Data().UnitSkinType, SkinType::Normal);
  EXPECT_TRUE(Slot(0).IsActive());

  // More products than slots: the ones without a slot are still sold in their turn.
  products = *Content::ProductsAsset();
  // A seventh product for six slots. The two lines below give entries 4 and 5 types that are
  // owned, so Gachy is found only at index 6 and the offer has to be its price of 9, though no
  // slot shows it.
  products.Skins.push_back({SkinType::Gachy, {"skin_gachy"}, {"skin_gachy_clear"}, 9});
  products.Skins[5].Type = SkinType::Halk;
  products.Skins[4].Type = SkinType::Monkey;
  Data().SkinsOwned = {SkinType::Normal, SkinType::Minion, SkinType::Lego, SkinType::Monkey, SkinType::Halk};
  Sell(products);
  EXPECT_TRUE(Shows("Slot5"));
  EXPECT_EQ(TextOf("BuyButtonText"), "9");
}

TEST_F(ShopTest, ASkinWonElsewhereShowsAsOwnedAndLeavesTheBuyOrder) {
  // Monkey is owned out of turn, as after a gift. Lego at 1000 is the first one missing; once it
  // is bought, the offer skips Monkey and goes on to 2500.
  Data().SkinsOwned = {SkinType::Normal, SkinType::Minion, SkinType::Monkey};
  Screen().SetTab(ShopScreen::Tab::Skins);
  EXPECT_EQ(Slot(3).Image().texture, "skin_monkey");
  EXPECT_EQ(TextOf("BuyButtonText"), "1000");
  Data().Money.SetValue(1000);
  Tap("BuyButton");
  EXPECT_EQ(TextOf("BuyButtonText"), "2500");
}

TEST_F(ShopTest, TheReturnButtonGoesBackToTheGameUnderTheBlackout) {
  Tap("ReturnButton");
  // The blackout has to cover the screen right after the tap, so the change of scene happens
  // behind it.
  EXPECT_EQ(Dump()["blackout"]["covered"], true);
  Seconds(1.0);
  Frames(1);
  EXPECT_EQ(Dump()["scene"], "Game");
  // Only the main menu is on the stack: nothing of the shop's screens is carried over into the
  // game scene.
  EXPECT_EQ(Stack(), json::array({"Main"}));
}

}  // namespace
}  // namespace Tolvane::Testing
