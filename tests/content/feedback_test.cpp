// What the game asks to be heard and felt as it is played, counted by the feedback service in
// the state dump, with the settings on and off.
#include <gtest/gtest.h>

#include "content/feedback_devices.h"
#include "content/test_level.h"
#include "game/autopilot/autopilot.h"
#include "game/core/feedback_service.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using nlohmann::json;

struct GameFeedback : GameFixture {
  bool DelayStart() const override { return true; }

  // The switches are written to the store as a saved game before Start, so that the game comes up
  // with them. This is what the delayed start is for.
  void StartWithSettings(bool sound, bool vibration) {
    store.SetString(Core::GameDataRepository::PP_SAVE_DATA_KEY,
                    json{{"SettingsSound", sound}, {"SettingsVibration", vibration}}.dump());
    Start();
  }
  // The test level, the autopilot on the player at full skill, run until the result screen.
  void PlayARace() {
    PlayTestLevel();
    Tap("StartButton");
    world.FindAll<Units::Player>()
        .at(0)
        ->GetSceneObject()
        .AddComponent<Autopilot::Autopilot>(1.0f);
    auto* level = world.FindFirst<Flow::GameController>()->CurrentLevel();
    // A failed assertion here leaves only this helper, and the calling test goes on to its own
    // checks.
    ASSERT_NE(level, nullptr);
    // At most 5400 frames, which is ninety seconds at sixty frames a second.
    for (int frame = 0; frame < 60 * 90 && !level->IsCompleted(); ++frame) Frames(1);
    ASSERT_TRUE(level->IsCompleted());
    Seconds(3.0);
  }
  // Each call takes a fresh dump, so a result kept in a variable is a snapshot that later play
  // does not change.
  json Sounds() { return Dump()["sounds"]; }
  json Vibrations() { return Dump()["vibrations"]; }
  Core::FeedbackService& Feedback() { return *Content::FindFeedback(world); }
};

TEST_F(GameFeedback, AWonRaceIsHeardFromTheMainScreenToTheVictory) {
  StartWithSettings(true, false);
  // The count says how often a sound was asked for, and LoopWanted whether a loop should be
  // playing now. After the race the music has still been counted, yet is no longer wanted.
  EXPECT_EQ(Sounds()["MainMusic"], 1);
  EXPECT_TRUE(Feedback().LoopWanted(Core::SoundType::MainMusic));
  PlayARace();
  const json sounds = Sounds();
  EXPECT_FALSE(Feedback().LoopWanted(Core::SoundType::MainMusic)) << "no music over the race";
  EXPECT_FALSE(Feedback().LoopWanted(Core::SoundType::BarricadeEffort))
      << "the effort ends with the pushing";
  EXPECT_EQ(sounds["ButtonTap"], 1) << "START";
  // Counts that depend on how the race goes get a lower bound, and those with one event a race an
  // exact number.
  EXPECT_GE(sounds["GrowItemEaten"], 5);
  EXPECT_GE(sounds["BarricadeEffort"], 1);
  EXPECT_GE(sounds["BarricadePassed"], 2) << "a barricade on each platform";
  EXPECT_GE(sounds["WheelTick"], 20) << "a tick per sector over turns of the wheel";
  EXPECT_EQ(sounds["WheelStop"], 1);
  EXPECT_GE(sounds["Kick"], 1) << "the kick blocks the player outweighs";
  EXPECT_EQ(sounds["Victory"], 1);
  EXPECT_EQ(sounds["Failure"], 0);
  EXPECT_EQ(sounds["Purchase"], 0);
  // The extra parentheses keep the commas between the braces from splitting the macro's arguments.
  EXPECT_EQ(Vibrations(), (json{{"Kick", 0}, {"KnockDown", 0}, {"FullWeight", 0}, {"WheelStop", 0}}))
      << "vibration is off for a new game";
}

TEST_F(GameFeedback, WithSoundOffNothingIsAskedForAndVibrationStillCounts) {
  StartWithSettings(false, true);
  PlayARace();
  const json sounds = Sounds();
  // Silent sounds are still listed, with a zero. Without this check the loop below would pass on
  // an empty list.
  ASSERT_EQ(sounds.size(), Core::SOUND_TYPE_COUNT);
  for (const auto& [name, times] : sounds.items()) EXPECT_EQ(times, 0) << name;
  const json vibrations = Vibrations();
  EXPECT_EQ(vibrations["WheelStop"], 1);
  EXPECT_GE(vibrations["Kick"], 1);
}

TEST_F(GameFeedback, TheEffectsSwitchLeavesTheMusicToItsOwnSwitchAndTheChoiceIsSaved) {
  StartWithSettings(true, false);
  Tap("SettingsButton");
  // The switch takes effect before its own tap is counted: going off it leaves the count at 1,
  // coming on it makes it 2.
  Tap("SoundToggle");
  EXPECT_FALSE(Data().SettingsSound.Value());
  EXPECT_EQ(Sounds()["ButtonTap"], 1) << "the gear is heard, the switch going off is not";
  world.NotifyApplicationPause(true);  // the game saves on its way to the background
  world.NotifyApplicationPause(false);
  EXPECT_EQ(LastSave()["SettingsSound"], false);
  Tap("SoundToggle");
  EXPECT_EQ(Sounds()["ButtonTap"], 2) << "switching it on is";
  EXPECT_EQ(Sounds()["MainMusic"], 1) << "the music played on throughout";
  // The first tap stops the music and the second asks for it anew, which takes the count from 1 to
  // 2.
  Tap("MusicToggle");
  Tap("MusicToggle");
  EXPECT_EQ(Sounds()["MainMusic"], 2) << "the music's own switch stops it and brings it back";
}

TEST_F(GameFeedback, AKeyOpeningALootSlotIsHeardAndAnOpenSlotIsNot) {
  StartWithSettings(true, false);
  Tap("StartButton");
  // The keys must be there before the level is completed, since they decide that the loot box is
  // shown.
  Data().Keys.SetValue(3);
  ASSERT_EQ(Content::CompleteLevel(world, "player"), "");
  ASSERT_EQ(Shown(), json::array({"LootBox"}));
  Tap("Slot0");
  // This tap meets the slot that the first one opened, so the count stays at one although three
  // keys were given.
  Tap("Slot0");
  EXPECT_EQ(Sounds()["LootSlotOpened"], 1);
}

TEST_F(GameFeedback, APurchaseIsHeardAndARefusedOneOnlyTaps) {
  StartWithSettings(true, false);
  // Just enough for one purchase: the first takes the money to 0 and the second is refused.
  Data().Money.SetValue(500);
  Tap("ShopButton");
  Seconds(2.1);
  EXPECT_FALSE(Feedback().LoopWanted(Core::SoundType::MainMusic)) << "the music stays with its screen";
  Tap("BuyButton");
  ASSERT_EQ(Data().Money.Value(), 0);
  Tap("BuyButton");
  EXPECT_EQ(Sounds()["Purchase"], 1);
  // The shop button, the purchase and the refusal each count as a tap.
  EXPECT_EQ(Sounds()["ButtonTap"], 3);
}

}  // namespace
}  // namespace Tolvane::Testing
