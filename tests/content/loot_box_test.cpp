// The loot box in the real game scene: keys, money, the one skin, the reward button and its pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "content/shop_data.h"
#include "engine/ui/button.h"
#include "game/ui/loot_box_screen.h"
#include "game/ui/loot_box_slot.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using nlohmann::json;
using UI::LootBoxSlot;

struct LootBoxTest : GameFixture {
  // The keys are set before the level is completed, and with three of them the loot box is the
  // screen shown next. Tests that need another amount of money or other skins set them around this
  // call.
  void OpenBox() {
    Data().Keys.SetValue(3);
    Tap("StartButton");
    ASSERT_EQ(Content::CompleteLevel(world, "player"), "");
    ASSERT_EQ(Shown(), json::array({"LootBox"}));
  }
  LootBoxSlot& Slot(int i) { return *Visible("Slot" + std::to_string(i)).GetComponent<LootBoxSlot>(); }
  // Goes on past inactive objects, since several screens can hold one of the same name; a single
  // active one is enough.
  bool Shows(const std::string& name) {
    for (const auto& object : world.ActiveScene().Objects()) {
      if (object->Name() == name && object->ActiveInHierarchy()) return true;
    }
    return false;
  }
  bool IsMoneyReward(const LootBoxSlot& slot) {
    const auto& rewards = Content::LootAsset()->MoneyRewards;
    // The order matters: std::stoi throws on a text such as "NEW SKIN", so the text is read only
    // once the overlay, the big image and the icon have shown that the slot pays coins.
    return !slot.OverlayShowed() && !slot.BigImageShowed() && slot.Image().texture == "icon_coin" &&
           std::find(rewards.begin(), rewards.end(), std::stoi(slot.Text())) != rewards.end();
  }
  // The box's own keys display (the one of the screens below is covered).
  bool BoxKeysShown() {
    return world.FindFirst<UI::LootBoxScreen>()
        ->GetContent()
        .keysContainer->ActiveInHierarchy();
  }
  float RvScale() { return Visible("RVButton").GetTransform().LocalScale().x; }
};

TEST_F(LootBoxTest, ThreeKeysOpenThreeSlotsOfMoneyAndNeverASkinWithoutTheRewardButton) {
  OpenBox();
  EXPECT_TRUE(BoxKeysShown());
  EXPECT_FALSE(Shows("RVButton"));
  int paid = 0;
  for (int i = 0; i < 3; ++i) {
    Tap("Slot" + std::to_string(i));
    EXPECT_TRUE(IsMoneyReward(Slot(i))) << Slot(i).Text();
    paid += std::stoi(Slot(i).Text());
    // One key per slot: 2, 1 and 0 are left after the three taps.
    EXPECT_EQ(Data().Keys.Value(), 2 - i);
  }
  EXPECT_EQ(Data().Money.Value(), paid);
  EXPECT_EQ(Dump()["game"]["SkinsOwned"], json::array({"Normal"}));
  // The last key gone: the keys give way to the reward button.
  EXPECT_FALSE(BoxKeysShown());
  EXPECT_TRUE(Shows("RVButton"));
  Tap("ContinueButton");
  EXPECT_EQ(Shown(), json::array({"Victory"}));
}

TEST_F(LootBoxTest, AfterTheRewardButtonTheNextSlotGivesOneNewSkinAndThenMoneyAgain) {
  OpenBox();
  for (int i = 0; i < 3; ++i) Tap("Slot" + std::to_string(i));
  Tap("RVButton");
  EXPECT_EQ(Data().Keys.Value(), 3);
  EXPECT_TRUE(BoxKeysShown());
  EXPECT_FALSE(Shows("RVButton"));
  // Read after the three paid slots, so the check below shows that the skin slot adds no money.
  const int money = Data().Money.Value();
  Tap("Slot4");
  EXPECT_EQ(Slot(4).Text(), "NEW SKIN");
  EXPECT_TRUE(Slot(4).BigImageShowed());
  const json owned = Dump()["game"]["SkinsOwned"];
  // The skin owned from the start, Normal, plus exactly one new one, which is the second entry.
  ASSERT_EQ(owned.size(), 2u);
  // The dump holds skins by name, so the name is turned back into its enum value to look up the
  // product, whose icon the slot must show.
  const auto skin = Content::ProductsAsset()->FindSkin([&] {
    Core::SkinType type{};
    TryParse(owned[1].get<std::string>(), type);
    return type;
  }());
  ASSERT_TRUE(skin.has_value());
  EXPECT_EQ(Slot(4).BigImage(), skin->Icon);
  EXPECT_EQ(Dump()["game"]["UnitSkinType"], "Normal");  // owned, not worn
  EXPECT_EQ(Data().Money.Value(), money);
  Tap("Slot5");
  EXPECT_TRUE(IsMoneyReward(Slot(5)));
  // The reward button gave three keys, and slots 4 and 5 used two.
  EXPECT_EQ(Data().Keys.Value(), 1);
}

TEST_F(LootBoxTest, WithEverySkinOwnedEverySlotPaysMoneyAlsoAfterTheRewardButton) {
  // Set before the box opens, so there is no new skin left for the reward button to promise.
  Data().SkinsOwned = {Core::SkinType::Normal, Core::SkinType::Minion, Core::SkinType::Lego,
                       Core::SkinType::Monkey, Core::SkinType::Halk,   Core::SkinType::Gachy};
  OpenBox();
  for (int i = 0; i < 3; ++i) Tap("Slot" + std::to_string(i));
  Tap("RVButton");
  for (int i = 3; i < 6; ++i) {
    Tap("Slot" + std::to_string(i));
    EXPECT_TRUE(IsMoneyReward(Slot(i))) << i;
  }
}

TEST_F(LootBoxTest, AnOpenedSlotDoesNothingAndAClosedOneWithoutKeysPulsesTheRewardButton) {
  OpenBox();
  Tap("Slot0");
  const std::string first = Slot(0).Text();
  Tap("Slot0");
  // The second tap on the same slot costs no key: 3 - 1 = 2.
  EXPECT_EQ(Data().Keys.Value(), 2);
  EXPECT_EQ(Slot(0).Text(), first);
  Tap("Slot1");
  Tap("Slot2");
  Tap("Slot1");  // opened, and no keys either
  // No keys are left here, yet an opened slot must not start the pulse; only a closed one does.
  EXPECT_EQ(RvScale(), 1.0f);

  const int money = Data().Money.Value();
  Tap("Slot3");
  EXPECT_TRUE(Slot(3).OverlayShowed());
  EXPECT_EQ(Data().Money.Value(), money);
  EXPECT_EQ(Data().Keys.Value(), 0);
  Seconds(0.15);
  // The pulse is near its peak, one and a half times the rest size, after 0.15 s.
  EXPECT_NEAR(RvScale(), 1.5f, 0.02f);
  // Tapped again in the middle of the pulse: it starts over from its rest size.
  Tap("Slot3");
  // A pulse that carried on from where it was would still be near 1.5, so a value under 1.1 shows
  // the restart.
  EXPECT_LT(RvScale(), 1.1f);
  // A little over twice the 0.15 s rise, enough for the pulse to end exactly at its rest size.
  Seconds(0.32);
  EXPECT_EQ(RvScale(), 1.0f);
}

TEST_F(LootBoxTest, OpeningTheLastClosedSlotLeavesOnlyContinue) {
  OpenBox();
  for (int i = 0; i < 9; ++i) {
    // Nine slots need nine keys. The three from the start run out before Slot3 and the next three
    // before Slot6, so the button is tapped twice.
    if (Data().Keys.Value() == 0) Tap("RVButton");
    Tap("Slot" + std::to_string(i));
  }
  EXPECT_EQ(Data().Keys.Value(), 0);
  // Keys are at zero, which would normally bring the button up, but no closed slot is left to
  // spend new ones on.
  EXPECT_FALSE(Shows("RVButton"));
  EXPECT_FALSE(BoxKeysShown());
  EXPECT_TRUE(Shows("ContinueButton"));
}

TEST_F(LootBoxTest, ASecondBoxInTheSameStayGivesItsSkinFromTheFirstSlot) {
  OpenBox();
  for (int i = 0; i < 3; ++i) Tap("Slot" + std::to_string(i));
  // The promised skin and the three new keys are both left unused when this box is closed.
  Tap("RVButton");
  // The first tap leaves the box for the victory screen, the second leaves that for the main one.
  Tap("ContinueButton");
  Tap("ContinueButton");
  Seconds(2.1);
  ASSERT_EQ(Stack(), json::array({"Main"}));
  EXPECT_EQ(Data().Keys.Value(), 3);  // keys not spent stay
  OpenBox();
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Slot(i).OverlayShowed());  // covered again
  // The first slot opened in this box gives the skin promised in the last one, without another tap
  // on the reward button.
  Tap("Slot8");
  EXPECT_EQ(Slot(8).Text(), "NEW SKIN");
  EXPECT_EQ(Dump()["game"]["SkinsOwned"].size(), 2u);
}

TEST_F(LootBoxTest, MoneyFromASlotStopsAtTheLargestInt) {
  OpenBox();
  // Leaves room for just 1 more, so a larger reward would overflow if it were simply added. The
  // sum has to stop at the limit.
  Data().Money.SetValue(std::numeric_limits<int>::max() - 1);
  Tap("Slot0");
  EXPECT_EQ(Data().Money.Value(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace Tolvane::Testing
