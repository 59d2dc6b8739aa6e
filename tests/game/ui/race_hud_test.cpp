// The race screen's pause: the button and the back key only open it in a running race with no
// screen over it, and coming back from the background in a race opens it too.
#include "game/ui/race_hud.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "tests/game/game_scene_fixture.h"

namespace Tolvane::Testing {
namespace {

struct RaceHudTest : GameSceneFixture {
  UI::RaceHud* hud = nullptr;
  void SetUp() override {
    GameSceneFixture::SetUp();
    Engine::SceneObject& o = world.ActiveScene().CreateObject("RaceHud");
    hud = &o.AddComponent<UI::RaceHud>();
    Frames(1);
  }
  void StartRace() {
    screens->HideLastScreen();
    controller->RunLevel();
    Frames(1);
  }
};

TEST_F(RaceHudTest, ComingBackFromTheBackgroundInARaceOpensThePause) {
  world.NotifyApplicationPause(true);
  world.NotifyApplicationPause(false);
  EXPECT_EQ(screens->Stack(), std::vector<ScreenType>{ScreenType::Main}) << "no race: nothing opens";

  StartRace();
  EXPECT_TRUE(hud->PauseAvailable());
  world.NotifyApplicationPause(true);
  EXPECT_TRUE(screens->Stack().empty()) << "opened on the way back, not on the way out";
  world.NotifyApplicationPause(false);
  EXPECT_EQ(screens->Stack(), std::vector<ScreenType>{ScreenType::Pause});
  EXPECT_FALSE(hud->PauseAvailable());
  world.NotifyApplicationPause(true);
  world.NotifyApplicationPause(false);
  EXPECT_EQ(screens->Stack().size(), 1u) << "never a second pause over the first";

  screens->HideLastScreen();
  CurrentLevel().CompleteBy(&Bot());
  screens->HideLastScreen();  // the result screen
  world.NotifyApplicationPause(false);
  EXPECT_TRUE(screens->Stack().empty()) << "a completed race is not paused";
}

}  // namespace
}  // namespace Tolvane::Testing
