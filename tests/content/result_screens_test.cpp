// The failed and victory screens, their bars and the reward dial, and the skin gift, in the real
// game scene, pressed the way a finger presses them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "content/test_level.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/core/level_config.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_installer.h"
#include "game/ui/partial_slider.h"
#include "game/ui/skin_gift_screen.h"
#include "game/ui/victory_screen.h"
#include "game/units/level.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using nlohmann::json;
using UI::VictoryScreen;

// The test level with its free-skin share per victory set.
Engine::Template LevelAdding(int freeSkinPercent) {
  // The lambda captures the base template and the percentage by value, because the level is built
  // later, after this function has returned.
  const Engine::Template base = Content::TestLevelTemplate();
  return {
      base.name, [base, freeSkinPercent](Engine::SceneObject& root) {
        // The base has to build first: it puts the installer on the root, and only then can its
        // config be replaced.
        base.build(root);
        auto& installer = *root.GetComponent<Flow::LevelInstaller>();
        // Works on a copy of the content and sets it back whole, so everything but the config
        // stays as the test level made it.
        auto content = installer.GetContent();
        content.config = std::make_shared<Core::LevelConfig>(Core::LevelConfig::FromJson(
            R"({"AdditiveFreeSkinPercentagePerLevel": )" + std::to_string(freeSkinPercent) + "}", "test"));
        installer.SetContent(content);
      }};
}

struct ResultScreensTest : GameFixture {
  Flow::GameController& Controller() { return *world.FindFirst<Flow::GameController>(); }
  // Makes this the only level in the list. Call it before Race, whose tap on the start button
  // begins the level.
  void UseLevel(int freeSkinPercent) { Controller().SetContent({{LevelAdding(freeSkinPercent)}}); }
  // Starts a race of `platforms` platforms and ends it as `winner` says, with what was earned.
  void Race(const char* winner, int earned, int platforms = 1, int passed = 0) {
    // The level exists only after this tap, so its platform count, the money and the platforms
    // passed are all written afterwards, and before CompleteLevel brings up the screen that shows
    // them.
    Tap("StartButton");
    Units::Level& level = *Controller().CurrentLevel();
    // Replaces the platform count alone and hands the level its own icon back.
    level.SetContent({platforms, level.GetContent().icon});
    LevelData().EarnedMoney = earned;
    LevelData().CompletedPlatformsCount = passed;
    // A failed ASSERT leaves only this helper: the calling test goes on and will report further
    // failures that follow from this one.
    ASSERT_EQ(Content::CompleteLevel(world, winner), "");
  }
  // Presses a button that ends the result screen and waits until the menu is back, so another Race
  // can follow directly.
  void Leave(const char* button = "ContinueButton") {
    Tap(button);
    Seconds(2.1);
  }
  UI::PartialSlider& Bar() { return *world.FindFirst<UI::PartialSlider>(); }
  // Euler angles are read here as 0 to 360, while the dial is thought of as -90 to 90: a reading
  // of 270 becomes -90, and 90 stays 90.
  float ArrowAngle() {
    const float z = Visible("RouletteArrow").GetTransform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }
};

// With 70 earned, doubling pays 140, while continuing and skipping both pay 70; only skipping
// moves the level from 1 to 2.
TEST_F(ResultScreensTest, TheFailedScreenPaysPlainDoubledOrPlainWithTheLevelSkipped) {
  struct Case {
    const char* button;
    int paid;
    int levelAfter;
  };
  const Case cases[] = {
      {"DoubleRewardButton", 140, 1}, {"ContinueButton", 70, 1}, {"SkipLevelButton", 70, 2}};
  for (const Case& c : cases) {
    // All cases share one game, so the money and level left by the case before are reset here.
    Data().Money.SetValue(0);
    Data().Level = 1;
    Race("bot", 70);
    EXPECT_EQ(Shown(), json::array({"Failed"}));
    EXPECT_EQ(TextOf("DoubleRewardButtonText"), "140");
    EXPECT_EQ(TextOf("ContinueButtonText"), "70$");
    Leave(c.button);
    EXPECT_EQ(Data().Money.Value(), c.paid) << c.button;
    EXPECT_EQ(Data().Level, c.levelAfter) << c.button;
    EXPECT_EQ(Stack(), json::array({"Main"})) << c.button;
    // The finished race's level must be gone, not just hidden behind the menu.
    EXPECT_EQ(Dump()["level"], nullptr) << c.button;
    EXPECT_EQ(TextOf("LevelText"), "LEVEL " + std::to_string(c.levelAfter));
  }
}

TEST_F(ResultScreensTest, TheFailedBarHasASegmentPerPlatformFilledToThosePassed) {
  // Eight platforms with three passed: the bar runs from 0 to 8 and stands at 3.
  Race("bot", 0, 8, 3);
  EXPECT_EQ(Bar().SegmentsCount(), 8);
  const Engine::Slider& reference = *Bar().GetContent().reference;
  EXPECT_EQ(reference.MinValue(), 0.0f);
  EXPECT_EQ(reference.MaxValue(), 8.0f);
  EXPECT_EQ(reference.Value(), 3.0f);
  const Engine::Sprite icon = Controller().CurrentLevel()->Icon();
  EXPECT_EQ(Visible("SliderLeftImage").GetComponent<Engine::Image>()->GetSprite(), icon);
  EXPECT_EQ(Visible("SliderRightImage").GetComponent<Engine::Image>()->GetSprite(), icon);
  // Nothing earned: both labels read nought.
  EXPECT_EQ(TextOf("DoubleRewardButtonText"), "0");
  EXPECT_EQ(TextOf("ContinueButtonText"), "0$");
  Leave();

  // A second race with fewer platforms shows that the bar is rebuilt: segments left over from the
  // first would make 13 children instead of 5.
  Race("bot", 0, 5, 0);
  Frames(1);  // the old segments go at the end of the frame
  EXPECT_EQ(Bar().SegmentsCount(), 5);
  EXPECT_EQ(Bar().GetContent().partsParent->GetTransform().Children().size(), 5u);
  EXPECT_EQ(Bar().GetContent().reference->Value(), 0.0f);
}

// Each bound belongs to the sector it opens: 44.9 still gives 2, 45.0 already gives 4. The dial's
// 0 to 180 here corresponds to arrow angles of -90 to 90, so an upright arrow is at 90, in the 5x
// sector.
TEST_F(ResultScreensTest, TheDialsSectorsStartAtTheirLowerBounds) {
  const std::pair<float, int> table[] = {{0.0f, 2},  {44.9f, 2},  {45.0f, 4},  {79.9f, 4},  {80.0f, 5},
                                         {99.9f, 5}, {100.0f, 3}, {134.9f, 3}, {135.0f, 2}, {180.0f, 2}};
  for (const auto& [angle, multiplier] : table)
    EXPECT_EQ(VictoryScreen::MultiplierAt(angle), multiplier) << angle;
}

// One swing across takes 2.5 seconds and a full cycle 5. With 10 earned the label reads 20 at the
// left end and 50 in the middle; the waits add up, so after the third one the arrow is back where
// it began.
TEST_F(ResultScreensTest, TheArrowSwingsOverTheDialAndBackForEver) {
  Race("player", 10);
  EXPECT_NEAR(ArrowAngle(), -90.0f, 0.01f);  // at once, before the first swing frame
  EXPECT_EQ(TextOf("RouletteButtonText"), "20");
  Seconds(1.25);
  EXPECT_NEAR(ArrowAngle(), 0.0f, 1.0f);
  EXPECT_EQ(TextOf("RouletteButtonText"), "50");
  Seconds(1.25);
  EXPECT_NEAR(ArrowAngle(), 90.0f, 1.0f);
  Seconds(2.5);
  EXPECT_NEAR(ArrowAngle(), -90.0f, 1.0f);
  // A swing covers 180 degrees in 2.5 seconds, or 72 a second, so 0.85 seconds gives about 61
  // degrees, between the bounds 45 and 80.
  Seconds(0.85);  // 61 degrees out: the 4x sector
  EXPECT_EQ(TextOf("RouletteButtonText"), "40");
}

TEST_F(ResultScreensTest, TheRewardButtonPaysTheMultipleInsteadOfThePlainMoney) {
  Race("player", 120);
  EXPECT_EQ(TextOf("ContinueButtonText"), "120$ IS ENOUGH");
  // The same 0.85 seconds as in the swing test puts the arrow in the 4x sector: 4 times 120 is
  // 480. The plain 120 must not be added on top.
  Seconds(0.85);
  ASSERT_EQ(TextOf("RouletteButtonText"), "480");
  Leave("RVButton");
  EXPECT_EQ(Data().Money.Value(), 480);
}

// The first race leaves 500 on offer. If the second kept that amount, or the old multiplier, its
// first frame would show 500 or 50 instead of 2 times 10.
TEST_F(ResultScreensTest, TheRewardShownAndPaidIsThisRacesFromTheFirstFrame) {
  Race("player", 100);
  Seconds(1.25);  // the 5x sector: 500 on offer
  Leave();
  // Clears the 100 paid on leaving the first race, so the final balance is the second reward
  // alone.
  Data().Money.SetValue(0);
  Race("player", 10);
  EXPECT_EQ(TextOf("RouletteButtonText"), "20");
  Tap("RVButton");  // lands before the dial's first step
  EXPECT_EQ(Data().Money.Value(), 20);
}

TEST_F(ResultScreensTest, NothingEarnedIsEnoughAndTheRewardButtonPaysNothing) {
  Race("player", 0);
  EXPECT_EQ(TextOf("ContinueButtonText"), "0$ IS ENOUGH");
  Seconds(1.0);
  Leave("RVButton");
  EXPECT_EQ(Data().Money.Value(), 0);
}

TEST_F(ResultScreensTest, TheFreeSkinBarFillsOnVictoriesAndAFullBarOffersTheFirstSkinMissing) {
  using Core::SkinType;
  const std::vector<SkinType> all{SkinType::Normal, SkinType::Minion, SkinType::Lego,
                                  SkinType::Monkey, SkinType::Halk,   SkinType::Gachy};
  struct Case {
    int before;
    int added;
    std::vector<SkinType> owned;
    bool gift;
    const char* shown;
    float fraction;
  };
  // Traced: 90 + 10 reaches 100, so a gift is offered and the bar restarts at 0. 95 + 10 is 105,
  // which also restarts at 0 rather than 5, but with every skin owned there is nothing to give. 40
  // + 25 stays at 65. In the last case Minion is owned already, so the offer passes on to Lego.
  const Case cases[] = {
      {90, 10, {SkinType::Normal}, true, "0%", 0.0f},
      {95, 10, all, false, "0%", 0.0f},
      {40, 25, {SkinType::Normal}, false, "65%", 0.65f},
      {0, 100, {SkinType::Normal, SkinType::Minion}, true, "0%", 0.0f},
  };
  for (const Case& c : cases) {
    // Progress and owned skins must be in place before the race ends, as the victory itself adds
    // the share and picks the gift.
    Data().FreeSkinProgress = c.before;
    Data().SkinsOwned = c.owned;
    UseLevel(c.added);
    Race("player", 5);
    EXPECT_EQ(Shown(), c.gift ? json::array({"Victory", "SkinGift"}) : json::array({"Victory"})) << c.before;
    EXPECT_EQ(TextOf("Percent"), c.shown) << c.before;
    EXPECT_FLOAT_EQ(Visible("ProgressBar").GetComponent<Engine::Slider>()->Value(), c.fraction) << c.before;
    EXPECT_EQ(Data().FreeSkinProgress, c.before + c.added >= 100 ? 0 : c.before + c.added);
    // The new progress is already in the save while the victory screen is still up, before any
    // button is pressed.
    EXPECT_EQ(LastSave()["FreeSkinProgress"], Data().FreeSkinProgress);
    if (c.gift) {
      // The first skin of the list the player lacks, in its bare picture.
      const char* expected = c.owned.size() == 1 ? "skin_minion_clear" : "skin_lego_clear";
      const auto* screen = world.FindFirst<UI::SkinGiftScreen>();
      EXPECT_EQ(screen->GetContent().image->GetSprite().texture, expected);
      // The gift screen lies over the victory screen and has to be dismissed before Leave can
      // press the continue button.
      Tap("DeclineSkinButton");
    }
    Leave();
  }
}

// Taking the gift adds the skin at once, but the player goes on wearing Normal until choosing
// otherwise. The plain money is still paid on leaving.
TEST_F(ResultScreensTest, TakingTheGiftOwnsTheSkinButLeavesTheWornOne) {
  Data().FreeSkinProgress = 90;
  UseLevel(10);
  Race("player", 5);
  Tap("TakeSkinButton");
  EXPECT_EQ(Shown(), json::array({"Victory"}));
  EXPECT_EQ(Dump()["game"]["SkinsOwned"], json::array({"Normal", "Minion"}));
  EXPECT_EQ(Dump()["game"]["UnitSkinType"], "Normal");
  Leave();
  EXPECT_EQ(Data().Money.Value(), 5);
}

// A share of 100 fills the bar on every victory, so each race makes an offer. Declining leaves
// Minion missing and it comes again; once taken, the next offer is Lego.
TEST_F(ResultScreensTest, ADeclinedSkinIsOfferedAgainUnlessItWasObtainedMeanwhile) {
  UseLevel(100);
  Race("player", 0);
  Tap("DeclineSkinButton");
  EXPECT_EQ(Dump()["game"]["SkinsOwned"], json::array({"Normal"}));
  Leave();
  Race("player", 0);
  Tap("TakeSkinButton");
  EXPECT_EQ(Dump()["game"]["SkinsOwned"], json::array({"Normal", "Minion"}));
  Leave();
  Race("player", 0);
  Tap("TakeSkinButton");
  EXPECT_EQ(Dump()["game"]["SkinsOwned"], json::array({"Normal", "Minion", "Lego"}));
}

// Money is a counter the player keeps for ever: every payout stops at the largest int.
TEST_F(ResultScreensTest, EveryPayoutStopsAtTheLargestInt) {
  constexpr int max = std::numeric_limits<int>::max();
  // Half the largest int plus 10 is 1073741833; doubled it would be 2147483666, which is 19 too
  // many for an int, so the label and the payout both stop at the maximum.
  Race("bot", max / 2 + 10);
  EXPECT_EQ(TextOf("DoubleRewardButtonText"), std::to_string(max));
  Leave("DoubleRewardButton");
  EXPECT_EQ(Data().Money.Value(), max);

  Data().Money.SetValue(0);
  // A third of the largest int is 715827882. Twice that still fits and is shown exactly, while
  // five times would be 3579139410 and is cut to the maximum.
  Race("player", max / 3);
  EXPECT_EQ(TextOf("RouletteButtonText"), std::to_string(max / 3 * 2));
  Seconds(1.25);  // 5x
  EXPECT_EQ(TextOf("RouletteButtonText"), std::to_string(max));
  Leave("RVButton");
  EXPECT_EQ(Data().Money.Value(), max);
}

}  // namespace
}  // namespace Tolvane::Testing
