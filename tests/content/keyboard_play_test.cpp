// The whole game played from the keyboard: the focus over each screen's buttons, and a race
// steered with held arrow keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/scene_object.h"
#include "game/autopilot/autopilot.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Autopilot::Autopilot;
using Units::Player;
using nlohmann::json;

struct KeyboardPlay : GameFixture {
  void Key(Engine::InputEvent key) {
    ui.GetInputQueue().Push(std::move(key));
    Frames(1);
  }
  json Focused() { return Dump()["focus"]["control"]; }
  // Tabs until the focus is on `name`; false when a round of the controls never got there.
  bool TabTo(const std::string& name) {
    for (int i = 0; i < 20 && Focused() != name; ++i) Key(Engine::FocusNext{});
    return Focused() == name;
  }
};

TEST_F(KeyboardPlay, TabReachesEveryMainScreenControlAndEnterOnStartRuns) {
  EXPECT_EQ(Focused(), "StartButton") << "a screen opens with the focus on its main button";
  EXPECT_EQ(Dump()["focus"]["shown"], false) << "until a key is used";
  std::set<std::string> reached;
  for (int i = 0; i < 12; ++i) {
    Key(Engine::FocusNext{});
    reached.insert(Focused().get<std::string>());
  }
  EXPECT_EQ(reached, (std::set<std::string>{"InputField", "SettingsButton", "RemoveAdsButton", "ShopButton",
                                            "BoostButton", "StartButton"}));
  EXPECT_EQ(Dump()["focus"]["shown"], true);

  ASSERT_TRUE(TabTo("StartButton"));
  Key(Engine::KeyEnter{});
  EXPECT_EQ(Stack(), json::array());
  EXPECT_EQ(Dump()["level"]["running"], true);
  // In the race the arrows steer and leave the focus alone.
  EXPECT_TRUE(ui.DirectionsSteer());
  Key(Engine::DirectionDown{Engine::Direction::Left});
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_TRUE(ui.GetInput().IsHeld(Engine::Direction::Left));
}

TEST_F(KeyboardPlay, AnOverlayTakesTheFocusAndBackGivesItToTheScreenBelow) {
  ASSERT_TRUE(TabTo("SettingsButton"));
  Key(Engine::KeySpace{});
  ASSERT_EQ(Shown(), json::array({"Main", "Settings"}));
  EXPECT_EQ(Focused(), "CloseButton");
  // The backdrop covers the main screen: its buttons are out of the focus's reach.
  for (Engine::SceneObject* control : ui.FocusableControls()) {
    EXPECT_NE(control->Name(), "StartButton");
    EXPECT_NE(control->Name(), "ShopButton");
  }
  Key(Engine::KeyBack{});
  EXPECT_EQ(Shown(), json::array({"Main"}));
  EXPECT_EQ(Focused(), "StartButton");
  EXPECT_FALSE(ui.DirectionsSteer());
}

TEST_F(KeyboardPlay, TheShopOpensOnBuyAndBackGoesHome) {
  ASSERT_TRUE(TabTo("ShopButton"));
  Key(Engine::KeyEnter{});
  Seconds(2.0);  // the fade over to the shop and off it again
  ASSERT_EQ(Dump()["scene"], "Shop");
  EXPECT_EQ(Focused(), "BuyButton");
  Key(Engine::KeyBack{});
  Seconds(1.5);
  EXPECT_EQ(Dump()["scene"], "Game");
  EXPECT_EQ(Focused(), "StartButton");
}

TEST_F(KeyboardPlay, HeldArrowKeysPlayLevelOneToTheFinishAndEnterLeadsBackToTheMainScreen) {
  world.GetRandom().Seed(1);
  Key(Engine::KeyEnter{});
  ASSERT_EQ(Dump()["level"]["number"], 1);
  Player& player = *world.FindFirst<Player>();
  player.GetSceneObject().AddComponent<Autopilot>(1.0f, Autopilot::Hands::Keys);
  Units::Level& level = *world.FindFirst<Flow::GameController>()->CurrentLevel();
  bool steeredByKeys = false;
  const double start = world.GetTime().GameTime();
  while (!level.IsCompleted() && world.GetTime().GameTime() - start < 150.0) {
    Frames(1);
    steeredByKeys = steeredByKeys || ui.GetInput().HeldDirections() != Engine::Vector2::Zero();
    ASSERT_FALSE(ui.IsDragging()) << "no finger on the screen";
  }
  ASSERT_TRUE(level.IsCompleted()) << "no end after 150 s";
  std::printf("level 1 by the arrow keys: %.1f s\n", world.GetTime().GameTime() - start);
  EXPECT_TRUE(steeredByKeys);
  EXPECT_EQ(Dump()["level"]["completed"], "Red");
  // Every screen after the race opens on a button Enter goes on with.
  Seconds(3.0);
  for (int i = 0; i < 6 && Stack() != json::array({"Main"}); ++i) {
    Key(Engine::KeyEnter{});
    Seconds(1.5);
  }
  EXPECT_EQ(Stack(), json::array({"Main"}));
  EXPECT_EQ(Dump()["game"]["Level"], 2);
}

}  // namespace
}  // namespace Tolvane::Testing
