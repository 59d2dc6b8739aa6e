// The game from the main screen through a race and its result back to the main screen, the
// settings overlay, the shop round trip under the blackout, and saving on pause and quit.
#include <gtest/gtest.h>

#include <limits>

#include "content/game_automation.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/units_info_ui_display.h"
#include "game/units/unit_skin_changer.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using nlohmann::json;

// Plays through the game's screens by tapping controls by name, then reads the state dump, the
// texts on screen, the repositories and the saves written to the store. Content::CompleteLevel
// ends a race at once, so the tests reach a result without running it. Money earned in a race sits
// in the level data until continue pays it into the game data. Screen and scene changes run under
// a blackout that takes about two seconds and swallows taps, so tests wait it out before tapping
// again.
struct GameFlowTest : GameFixture {
  void StartRace(std::string name = {}) {
    // Without a name the field is left as it stands.
    if (!name.empty()) {
      Tap("InputField");
      // Typed text is added to what the field holds, so the default "Player" has to go first. The
      // tap before it gives the field the focus that typing needs.
      Visible("InputField").GetComponent<Engine::TextInput>()->SetText("");
      Type(std::move(name));
    }
    Tap("StartButton");
  }
  // Taps continue on the result screen and waits for the blackout to go.
  void Continue() {
    Tap("ContinueButton");
    // Just over the two seconds the blackout takes to close and open again.
    Seconds(2.1);
  }
};

// Puts off loading, so that a test can store a record for the game to start from.
struct StoredGameTest : GameFlowTest {
  bool DelayStart() const override { return true; }
};

TEST_F(StoredGameTest, TheMainScreenShowsTheStoredRecord) {
  store.SetString(Core::GameDataRepository::PP_SAVE_DATA_KEY,
                  R"({"Money":50,"Level":12,"Keys":2,"Username":"Ann"})");
  Start();
  const json state = Dump();
  EXPECT_EQ(state["scene"], "Game");
  EXPECT_EQ(state["screens"]["stack"], json::array({"Main"}));
  EXPECT_EQ(state["screens"]["shown"], json::array({"Main"}));
  EXPECT_EQ(state["blackout"]["covered"], false);
  EXPECT_EQ(state["level"], nullptr);
  EXPECT_EQ(state["units"], json::array());
  EXPECT_EQ(state["game"]["Level"], 12);
  EXPECT_EQ(TextOf("LevelText"), "LEVEL 12");
  EXPECT_EQ(Visible("InputField").GetComponent<Engine::TextInput>()->GetText(), "Ann");
  EXPECT_EQ(TextOf("MoneyText"), "50");
}

// The name is kept as soon as its edit ends, by Enter or by a tap elsewhere, not only at START;
// an edit that leaves nothing keeps the name there was and writes nothing.
TEST_F(GameFlowTest, TheNameIsSavedWhenItsEditEnds) {
  auto edit = [&](const std::string& typed) {
    Tap("InputField");
    Visible("InputField").GetComponent<Engine::TextInput>()->SetText("");
    Type(typed);
  };
  edit("  Zo\u00EB \t");
  ui.GetInputQueue().Push(Engine::KeyEnter{});
  Frames(1);
  ASSERT_FALSE(store.saves.empty());
  EXPECT_EQ(LastSave()["Username"], "Zo\u00EB");
  EXPECT_EQ(Data().Username, "Zo\u00EB");

  edit("Ada");
  TapAt({5.0f, 5.0f});  // a press outside the field
  EXPECT_EQ(LastSave()["Username"], "Ada");

  const std::size_t saves = store.saves.size();
  edit("   ");
  ui.GetInputQueue().Push(Engine::KeyEnter{});
  Frames(1);
  EXPECT_EQ(Data().Username, "Ada");
  EXPECT_EQ(store.saves.size(), saves);
}

// The red runner on the podium is the player: it wears the stored skin, and a skin put on
// meanwhile shows when the main screen comes back.
TEST_F(StoredGameTest, ThePodiumShowsThePlayerInTheSkinItWears) {
  store.SetString(Core::GameDataRepository::PP_SAVE_DATA_KEY,
                  R"({"UnitSkinType":"Halk","SkinsOwned":["Normal","Halk","Lego"]})");
  Start();
  Engine::SceneObject* red = world.ActiveScene().FindObject("RedRunner");
  ASSERT_NE(red, nullptr);
  const auto* skins = red->GetComponent<Units::UnitSkinChanger>();
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(skins->CurrentType(), Core::SkinType::Halk);
  Tap("StartButton");
  Data().UnitSkinType = Core::SkinType::Lego;  // as a loot box or a gift would
  ASSERT_EQ(Content::CompleteLevel(world, "player"), "");
  Seconds(1.0);
  Tap("ContinueButton");
  Seconds(2.1);
  EXPECT_EQ(skins->CurrentType(), Core::SkinType::Lego);
}

TEST_F(GameFlowTest, ARaceFromTheTypedNameToTheVictoryAndBack) {
  EXPECT_EQ(Visible("InputField").GetComponent<Engine::TextInput>()->GetText(), "Player");
  Engine::SceneObject* stage = world.ActiveScene().FindObject("MenuStage");
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(stage->ActiveSelf());
  StartRace("  Zo\u00EB \t");
  // The stage stays in the picture until the race's camera has taken over, then goes.
  Frames(2);
  EXPECT_FALSE(stage->ActiveSelf()) << "the main screen's runners idle on behind the race";
  json state = Dump();
  EXPECT_EQ(state["screens"]["stack"], json::array());
  EXPECT_EQ(state["level"]["number"], 1);
  EXPECT_EQ(state["level"]["template"], "level_01");
  EXPECT_EQ(state["level"]["running"], true);
  EXPECT_EQ(state["level"]["completed"], nullptr);
  EXPECT_EQ(state["level"]["multiplier"], 1);
  ASSERT_EQ(state["units"].size(), 4u);
  EXPECT_EQ(state["units"][0]["color"], "Red");
  EXPECT_EQ(state["units"][0]["player"], true);
  EXPECT_EQ(state["units"][3]["color"], "Purple");
  for (const json& unit : state["units"]) EXPECT_EQ(unit["active"], true);
  EXPECT_EQ(state["game"]["Username"], "Zo\u00EB");
  EXPECT_EQ(world.FindFirst<UI::UnitsInfoUIDisplay>()->PlayerName(), "Zo\u00EB");
  EXPECT_EQ(TextOf("LevelText"), "LEVEL 1");  // in view during the race

  LevelData().EarnedMoney = 70;
  ASSERT_EQ(Content::CompleteLevel(world, "player"), "");
  state = Dump();
  EXPECT_EQ(state["screens"]["shown"], json::array({"Victory"}));
  EXPECT_EQ(state["level"]["completed"], "Red");
  EXPECT_EQ(state["level"]["running"], false);
  EXPECT_EQ(state["game"]["Level"], 2);
  EXPECT_EQ(LastSave()["Level"], 2);
  EXPECT_EQ(LastSave()["Username"], "Zo\u00EB");
  EXPECT_EQ(TextOf("ContinueButtonText"), "70$ IS ENOUGH");

  Tap("ContinueButton");
  EXPECT_EQ(Data().Money.Value(), 70);  // paid at once, saved at the next save
  EXPECT_EQ(Dump()["blackout"]["covered"], true);
  Seconds(1.0);
  state = Dump();
  EXPECT_EQ(state["screens"]["stack"], json::array({"Main"}));
  EXPECT_EQ(state["level"], nullptr);
  EXPECT_EQ(state["units"], json::array());
  EXPECT_EQ(TextOf("LevelText"), "LEVEL 2");
  EXPECT_EQ(TextOf("MoneyText"), "70");
  EXPECT_TRUE(stage->ActiveSelf());
  Seconds(1.0);
  EXPECT_EQ(Dump()["blackout"]["covered"], false);
}

TEST_F(GameFlowTest, BoostStartsThePlayerHalfGrownAndTheBotsThin) {
  Tap("BoostButton");
  const json units = Dump()["units"];
  ASSERT_EQ(units.size(), 4u);
  // 0.5 and 0 have exact binary forms, so comparing them for equality is sound.
  EXPECT_EQ(units[0]["weight"], 0.5);
  for (std::size_t i = 1; i < units.size(); ++i) EXPECT_EQ(units[i]["weight"], 0.0);
}

// Every control a finger presses, on every screen of both scenes, is at least 120 units a side.
TEST_F(GameFlowTest, EveryTouchTargetIsLargeEnoughForAFinger) {
  const auto check = [this] {
    int controls = 0;
    for (const auto& object : world.ActiveScene().Objects()) {
      // A bar that only shows a value takes no touch.
      const auto* selectable = object->GetComponent<Engine::Selectable>();
      const bool pressable =
          (selectable && selectable->Interactable()) || object->GetComponent<UI::CustomToggle>();
      const auto* rect = object->GetComponent<Engine::UIRect>();
      if (!pressable || !rect || rect->AnchorMin() != rect->AnchorMax()) continue;
      ++controls;
      EXPECT_GE(rect->SizeDelta().x, 120.0f) << object->Name();
      EXPECT_GE(rect->SizeDelta().y, 120.0f) << object->Name();
    }
    return controls;
  };
  EXPECT_GE(check(), 13);
  Tap("ShopButton");
  Seconds(1.0);
  ASSERT_EQ(Dump()["scene"], "Shop");
  EXPECT_GE(check(), 1);
}

TEST_F(GameFlowTest, ABotWinFailsTheLevelAndContinuePaysWhatWasEarned) {
  StartRace();
  LevelData().EarnedMoney = 25;
  // A bot's win leaves the level at 1 but does not cost the player the 25 already earned.
  ASSERT_EQ(Content::CompleteLevel(world, "bot"), "");
  EXPECT_EQ(Shown(), json::array({"Failed"}));
  EXPECT_EQ(Dump()["level"]["completed"], "Blue");
  EXPECT_EQ(TextOf("ContinueButtonText"), "25$");
  Continue();
  EXPECT_EQ(Stack(), json::array({"Main"}));
  EXPECT_EQ(Dump()["game"]["Level"], 1);
  EXPECT_EQ(Data().Money.Value(), 25);
}

TEST_F(GameFlowTest, ContinuedMoneyStopsAtTheLargestInt) {
  // Only 10 below the limit, so adding 100 would overflow an int by 90; the sum has to stop at the
  // limit.
  Data().Money.SetValue(std::numeric_limits<int>::max() - 10);
  StartRace();
  LevelData().EarnedMoney = 100;
  ASSERT_EQ(Content::CompleteLevel(world, "player"), "");
  Continue();
  EXPECT_EQ(Data().Money.Value(), std::numeric_limits<int>::max());
}

TEST_F(GameFlowTest, WithThreeKeysTheLootBoxComesBeforeTheResult) {
  Data().Keys.SetValue(3);
  StartRace();
  ASSERT_EQ(Content::CompleteLevel(world, "player"), "");
  EXPECT_EQ(Shown(), json::array({"LootBox"}));
  // The loot box and the result screen each have a ContinueButton; the lookup takes the visible
  // one, here the loot box's.
  Tap("ContinueButton");
  EXPECT_EQ(Shown(), json::array({"Victory"}));
  Continue();
  EXPECT_EQ(Stack(), json::array({"Main"}));
}

TEST_F(GameFlowTest, CompletingNeedsARunningLevelAndAKnownUnit) {
  EXPECT_EQ(Content::CompleteLevel(world, "player"), "complete: no level is running");
  StartRace();
  // A refusal comes back as a message and leaves the race running, so the bot can still win on the
  // next line; an empty string means success.
  EXPECT_EQ(Content::CompleteLevel(world, "throne"), "complete: unknown unit 'throne' (player or bot)");
  EXPECT_EQ(Content::CompleteLevel(world, "bot"), "");
  EXPECT_EQ(Content::CompleteLevel(world, "player"), "complete: no level is running");
  // A win by the player would have made this 2, so the refused calls changed nothing.
  EXPECT_EQ(Dump()["game"]["Level"], 1);
}

TEST_F(GameFlowTest, TheSettingsOverlayBlocksTheScreenBelowAndWritesTheSwitches) {
  // Kept as a point, because the tap must land where START lies, whatever is on top of it by then.
  const Engine::Vector2 start = CentreOf("StartButton");
  Tap("SettingsButton");
  EXPECT_EQ(Shown(), json::array({"Main", "Settings"}));
  TapAt(start);  // lands on the overlay's backdrop
  EXPECT_EQ(Dump()["level"], nullptr);
  EXPECT_EQ(Stack(), json::array({"Main", "Settings"}));

  // The reference is used again after the overlay has been closed and reopened, so the test counts
  // on the switch being the same object both times.
  auto& sound = *Visible("SoundToggle").GetComponent<Engine::Image>();
  EXPECT_EQ(sound.GetSprite().texture, "switch_on");
  Tap("SoundToggle");
  EXPECT_FALSE(Data().SettingsSound.Value());
  EXPECT_EQ(sound.GetSprite().texture, "switch_off");
  // Vibration starts off, so two taps go on and off again and the stored value ends as false.
  Tap("VibrationToggle");
  Tap("VibrationToggle");
  EXPECT_FALSE(Data().SettingsVibration.Value());

  Data().Level = 9;  // closing must not refresh the main screen
  Tap("CloseButton");
  EXPECT_EQ(Shown(), json::array({"Main"}));
  // Still the old text although the level is now 9, which a refresh would have shown.
  EXPECT_EQ(TextOf("LevelText"), "LEVEL 1");

  // Opened again, the switches show what is stored, whatever they showed last.
  Data().SettingsSound.SetValue(true);
  Tap("SettingsButton");
  EXPECT_EQ(sound.GetSprite().texture, "switch_on");
}

TEST_F(GameFlowTest, TheShopRoundTripKeepsTheGameDataAndRenewsTheRaceCounters) {
  Core::GameDataRepository* data = &Data();
  LevelData().EarnedMoney = 33;
  const Engine::Vector2 start = CentreOf("StartButton");
  Tap("ShopButton");
  EXPECT_EQ(Dump()["blackout"]["covered"], true);
  TapAt(start);  // swallowed by the cover
  EXPECT_EQ(Dump()["level"], nullptr);
  Seconds(1.0);
  const json shop = Dump();
  EXPECT_EQ(shop["scene"], "Shop");
  EXPECT_EQ(shop["screens"], (json{{"stack", json::array()}, {"shown", json::array()}}));
  EXPECT_EQ(shop["level"], nullptr);
  EXPECT_EQ(shop["units"], json::array());
  EXPECT_EQ(shop["game"]["Money"], 0);
  EXPECT_EQ(Dump()["blackout"]["covered"], true);  // still fading out over the shop

  data->Money.SetValue(500);  // what a purchase or a gift would change
  EXPECT_EQ(TextOf("MoneyText"), "500");
  // The record is never read again in this run.
  store.SetString(Core::GameDataRepository::PP_SAVE_DATA_KEY, R"({"Money":1})");
  Seconds(1.0);
  Tap("ReturnButton");
  Seconds(1.0);
  EXPECT_EQ(Dump()["scene"], "Game");
  EXPECT_EQ(&Data(), data);
  EXPECT_EQ(Data().Money.Value(), 500);
  EXPECT_EQ(TextOf("MoneyText"), "500");
  EXPECT_EQ(LevelData().EarnedMoney, 0);
  EXPECT_EQ(LevelData().Multiplier, 0);
  Frames(1);  // the new screen stack starts on its first frame
  EXPECT_EQ(Shown(), json::array({"Main"}));
  Seconds(1.0);
  EXPECT_EQ(Dump()["blackout"]["covered"], false);
}

TEST_F(GameFlowTest, TheCoverFadesInAndOutThroughEveryOpacity) {
  // The cover lives in the persistent scene, so the reference outlasts the change to the shop.
  // Visible would not find it, since it searches only the active scene.
  auto& cover = *world.PersistentScene().FindObject("Cover")->GetComponent<Engine::Image>();
  EXPECT_FLOAT_EQ(cover.GetColor().a, 0.0f);
  Tap("ShopButton");
  bool partly = false;
  float peak = 0.0f;
  // Samples one second frame by frame. A cover that jumped from 0 to 1 would reach the peak but
  // never set partly, so both are needed to prove a fade.
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    const float a = cover.GetColor().a;
    partly = partly || (a > 0.1f && a < 0.9f);
    peak = std::max(peak, a);
  }
  EXPECT_TRUE(partly);
  EXPECT_FLOAT_EQ(peak, 1.0f);
  Seconds(1.1);
  EXPECT_FLOAT_EQ(cover.GetColor().a, 0.0f);
}

TEST_F(GameFlowTest, PauseAndQuitSaveOnceEachInEitherScene) {
  // Drops whatever was saved during loading, so the sizes below count only this test's saves.
  store.saves.clear();
  world.NotifyApplicationPause(true);
  EXPECT_EQ(store.saves.size(), 1u);
  // Coming back from the background must not save again.
  world.NotifyApplicationPause(false);
  EXPECT_EQ(store.saves.size(), 1u);

  Tap("ShopButton");
  Seconds(2.1);
  ASSERT_EQ(Dump()["scene"], "Shop");
  // Changed while in the shop, so the next save shows that pausing there writes the current data.
  Data().Money.SetValue(42);
  world.NotifyApplicationPause(true);
  ASSERT_EQ(store.saves.size(), 2u);
  EXPECT_EQ(LastSave()["Money"], 42);
  world.NotifyApplicationQuit();
  // A repeated quit adds nothing: two saves from the pauses and one from the first quit make
  // three.
  world.NotifyApplicationQuit();
  EXPECT_EQ(store.saves.size(), 3u);
}

TEST_F(GameFlowTest, PausingMidRaceKeepsTheKeysButNotTheRacesMoney) {
  StartRace();
  // Keys belong to the game data and are saved as they are. The 90 below stays in the level data
  // until continue, so the save still shows 0 money.
  Data().Keys.SetValue(2);
  LevelData().EarnedMoney = 90;
  world.NotifyApplicationPause(true);
  EXPECT_EQ(LastSave()["Keys"], 2);
  EXPECT_EQ(LastSave()["Money"], 0);
  EXPECT_EQ(LastSave()["Level"], 1);
}

// Between the main screen and a race, both ways, every frame is drawn by a camera that has its
// scenery: the podium's camera only while the podium is there, and a cut, never a blend across
// the empty sky between the podium and the track.
TEST_F(GameFlowTest, TheMenuAndTheRaceCutToEachOtherWithoutAFrameOfEmptySky) {
  const auto* cameras = world.TryGet<Engine::CameraSystem>();
  ASSERT_NE(cameras, nullptr);
  Engine::SceneObject* stage = world.ActiveScene().FindObject("MenuStage");
  ASSERT_NE(stage, nullptr);
  const auto checkFrame = [&](const char* when, int frame) {
    SCOPED_TRACE(std::string(when) + ", frame " + std::to_string(frame));
    const Engine::VirtualCamera* live = cameras->LiveCamera();
    ASSERT_NE(live, nullptr);
    EXPECT_FALSE(cameras->IsBlending());
    if (live->GetSceneObject().Name() == "MenuCamera") {
      EXPECT_TRUE(stage->ActiveInHierarchy());
    }
  };
  checkFrame("on the main screen", 0);
  Tap("StartButton");
  for (int i = 0; i < 10; ++i) {
    checkFrame("after START", i);
    Frames(1);
  }
  EXPECT_EQ(cameras->LiveCamera()->GetSceneObject().Name(), "PlayerCamera");
  ASSERT_EQ(Content::CompleteLevel(world, "player"), "");
  Seconds(1.0);
  Tap("ContinueButton");
  for (int i = 0; i < 150; ++i) {
    checkFrame("on the way home", i);
    Frames(1);
  }
  EXPECT_EQ(cameras->LiveCamera()->GetSceneObject().Name(), "MenuCamera");
}

}  // namespace
}  // namespace Tolvane::Testing
