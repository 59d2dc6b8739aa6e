// The finish line, a bot's win and the dispatch of actions to the units that touch them.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "game/actions/boost_roulette.h"
#include "game/actions/bot_finish_action.h"
#include "game/actions/player_finish_action.h"
#include "game/actions/throne_scripted_action.h"
#include "game/actions/unit_finish_action.h"
#include "tests/game/actions/actions_fixture.h"

namespace Tolvane::Testing {
namespace {

using namespace Actions;
using Units::UnitState;

// Wires a finish line to a bot's win and a player's win, and records who reached the line
// separately from who completed the level. The gap between the two lists is what most of these
// tests measure.
struct FinishLineTest : ActionsFixture {
  UnitFinishAction* line = nullptr;
  BotFinishAction* botWin = nullptr;
  PlayerFinishAction* playerWin = nullptr;
  Actions::BoostRoulette* roulette = nullptr;
  std::vector<Units::BaseUnit*> finished;
  std::vector<Units::BaseUnit*> completed;
  // Assigned again by each BuildFinish, because a rebuilt race has a new Level to listen to.
  Engine::Connection finishedConnection;
  Engine::Connection completedConnection;

  // A finish line across z = 10 with both win actions; `build` adds the runners.
  void BuildFinish(const std::function<void(SceneObject& root)>& build) {
    BuildActions([&](SceneObject& r) {
      line = &AddAction<UnitFinishAction>(r, {0.0f, 1.0f, 10.0f}, {20.0f, 2.0f, 1.0f}, "FinishLine");
      botWin = &AddPoint(r, {0.0f, 0.0f, 12.0f}, "BotWin").AddComponent<BotFinishAction>();
      roulette =
          &AddPoint(r, {0.0f, 3.0f, 20.0f}, "Roulette").AddComponent<Actions::BoostRoulette>();
      SceneObject& wheel = roulette->GetSceneObject().CreateChild("Wheel");
      // The second member, the template for boost items, stays empty: no test in this group runs a
      // player's finish as far as the boost.
      roulette->SetContent({wheel, {}});
      playerWin = &AddPoint(r, {0.0f, 0.0f, 12.0f}, "PlayerWin").AddComponent<PlayerFinishAction>();
      playerWin->SetContent({roulette, AddPoint(r, {0.0f, 0.0f, 15.0f}, "RoulettePoint")});
      // Both win actions have to exist by now, since the line is given their pointers.
      line->SetContent({playerWin, botWin});
      build(r);
    });
    // The level exists only after BuildActions, which has also run one frame. A finish during that
    // frame would not be recorded, so runners start away from the line.
    finishedConnection = level->SomeFinished.Connect([this](Units::BaseUnit* u) { finished.push_back(u); });
    completedConnection = level->Completed.Connect([this](Units::BaseUnit* u) { completed.push_back(u); });
  }
};

TEST_F(FinishLineTest, ABotDancesInFrontOfItsCameraAndWinsThreeSecondsLater) {
  const std::array<std::pair<UnitColor, CameraSwitcher::CameraType>, 3> cases{
      {{UnitColor::Blue, CameraSwitcher::CameraType::BlueBot},
       {UnitColor::Green, CameraSwitcher::CameraType::GreenBot},
       {UnitColor::Purple, CameraSwitcher::CameraType::PurpleBot}}};
  for (const auto& [botColor, camera] : cases) {
    SCOPED_TRACE(std::string(Core::ToString(botColor)));
    // A plain copy for the lambda below (not every compiler lets one capture a structured binding).
    const UnitColor color = botColor;
    Units::Bot* bot = nullptr;
    BuildFinish([&](SceneObject& r) {
      bot = &AddAnimatedUnit<Units::Bot>(r, color, {0.0f, 0.0f, 7.0f}, "Bot");
    });
    // Walked onto the line by its body, so the unit's own contact dispatch starts the finish.
    bot->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    // The contact has to be found and dispatched by these frames; touched may therefore be read
    // slightly late, which the tolerance of two steps below allows for.
    Frames(2);
    const double touched = Now();
    ASSERT_EQ(finished, std::vector<Units::BaseUnit*>{bot});
    EXPECT_EQ(bot->State(), UnitState::Scripted);
    // Half a turn about y leaves the bot facing back down the track, the way it came.
    EXPECT_NEAR(bot->GetTransform().LocalEulerAngles().y, 180.0f, 0.01f);
    EXPECT_TRUE(bot->GetSceneObject().GetComponent<Engine::Animator>()->GetBool("BotDance"));
    EXPECT_EQ(LiveCamera(), static_cast<int>(camera));
    // Brackets the delay: at 2.9 seconds nothing has completed, and the next wait ends one step
    // past 3.0.
    Seconds(BotFinishAction::COMPLETE_DELAY - 0.1);
    EXPECT_TRUE(completed.empty());
    Seconds(0.1 + Step);
    EXPECT_EQ(completed, std::vector<Units::BaseUnit*>{bot});
    EXPECT_NEAR(Now() - touched, 3.0, 2 * Step);
    // The next colour builds a fresh race, so this one is removed and both lists are emptied;
    // otherwise the old bot would still be in them.
    world.Destroy(*root);
    Frames(1);
    finished.clear();
    completed.clear();
  }
}

TEST_F(FinishLineTest, ABotWithoutACameraIsReportedAndTheLevelStillEnds) {
  // Neither colour is in the camera table of the test above, so the line has no camera to switch
  // to for them.
  for (const UnitColor color : {UnitColor::Red, UnitColor::Common}) {
    SCOPED_TRACE(std::string(Core::ToString(color)));
    Units::Bot* bot = nullptr;
    BuildFinish([&](SceneObject& r) { bot = &AddUnit<Units::Bot>(r, color, {0.0f, 0.0f, 0.0f}, "OddBot"); });
    // Puts a known camera live, so that the check below can show the failed lookup left it alone.
    cameras->SwitchType(CameraSwitcher::CameraType::Player);
    // Drops anything logged while building, so the count of one belongs to PlayOn.
    errors.clear();
    PlayOn(*line, *bot);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OddBot"), std::string::npos) << errors[0];
    EXPECT_EQ(LiveCamera(), static_cast<int>(CameraSwitcher::CameraType::Player));
    Seconds(3.0 + Step);
    EXPECT_EQ(completed, std::vector<Units::BaseUnit*>{bot});
    world.Destroy(*root);
    Frames(1);
    finished.clear();
    completed.clear();
  }
}

TEST_F(FinishLineTest, ThePlayerAtTheLineStartsItsOwnFinishAndCompletesNothing) {
  Units::Player* player = nullptr;
  BuildFinish([&](SceneObject& r) {
    player = &AddUnit<Units::Player>(r, UnitColor::Red, {0.0f, 0.0f, 6.0f});
  });
  player->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
  // Gives the body speed both sideways and along the track, so the zero velocity checked below has
  // to come from the finish.
  player->GetSceneObject().GetComponent<Engine::RigidBody>()->SetVelocity({1.0f, 0.0f, 5.0f});
  Frames(2);
  ASSERT_EQ(finished, std::vector<Units::BaseUnit*>{player});
  EXPECT_EQ(player->State(), UnitState::Scripted);
  // The finish takes over mid-stride: no drift sideways or along the track.
  const Engine::Vector3 v = player->GetSceneObject().GetComponent<Engine::RigidBody>()->Velocity();
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  EXPECT_NEAR(v.z, 0.0f, 1e-4f);
  // Longer than a bot's 3 second delay, so a player sent to the bot's win by mistake would show up
  // as a completion. The player's own spin ends about 6 seconds in.
  Seconds(5.0);
  EXPECT_TRUE(completed.empty());
  EXPECT_FALSE(level->IsCompleted());
}

TEST_F(FinishLineTest, OnlyTheFirstRunnerInIsDispatched) {
  Units::Bot* bot = nullptr;
  Units::Player* player = nullptr;
  // Both start well short of the line, so PlayOn alone decides who comes first.
  BuildFinish([&](SceneObject& r) {
    bot = &AddUnit<Units::Bot>(r, UnitColor::Blue, {5.0f, 0.0f, 0.0f}, "Bot");
    player = &AddUnit<Units::Player>(r, UnitColor::Red, {-5.0f, 0.0f, 0.0f});
  });
  PlayOn(*line, *bot);
  // The player drifting over the line after the bot's win must not spin the wheel.
  PlayOn(*line, *player);
  EXPECT_EQ(finished, std::vector<Units::BaseUnit*>{bot});
  EXPECT_EQ(player->State(), UnitState::Free);
  // Outlasts the bot's 3 seconds and also the 11.5 seconds a player's finish takes with the top
  // sector, so a wheel started by mistake would have stopped by now.
  Seconds(12.0);
  EXPECT_EQ(completed, std::vector<Units::BaseUnit*>{bot});
  // Still -1, the value before a spin has stopped.
  EXPECT_EQ(roulette->LastSector(), -1);
}

TEST_F(FinishLineTest, AnActionForThePlayerOnlyIgnoresBots) {
  Units::Bot* bot = nullptr;
  Units::Player* player = nullptr;
  ThroneScriptedAction* throne = nullptr;
  BuildFinish([&](SceneObject& r) {
    throne = &AddAction<ThroneScriptedAction>(r, {0.0f, 1.0f, -10.0f}, {20.0f, 2.0f, 1.0f}, "Throne");
    throne->SetOnlyPlayer(true);
    throne->SetContent({AddPoint(r, {0.0f, 0.0f, -14.0f})});
    bot = &AddUnit<Units::Bot>(r, UnitColor::Blue, {3.0f, 0.0f, -6.0f}, "Bot");
    player = &AddUnit<Units::Player>(r, UnitColor::Red, {-3.0f, 0.0f, -6.0f});
  });
  // Both are put on the same trigger in the same frame, so the different outcomes come from
  // SetOnlyPlayer and not from position or timing.
  bot->GetTransform().SetPosition({3.0f, 0.0f, -10.0f});
  player->GetTransform().SetPosition({-3.0f, 0.0f, -10.0f});
  Frames(2);
  EXPECT_EQ(bot->State(), UnitState::Free);
  EXPECT_EQ(player->State(), UnitState::Scripted);
}

TEST_F(FinishLineTest, ALevelCompletesOnce) {
  Units::Player* player = nullptr;
  Units::Bot* bot = nullptr;
  BuildFinish([&](SceneObject& r) {
    player = &AddUnit<Units::Player>(r, UnitColor::Red, {-3.0f, 0.0f, 0.0f});
    bot = &AddUnit<Units::Bot>(r, UnitColor::Blue, {3.0f, 0.0f, 0.0f}, "Bot");
  });
  // The second call names another unit, so both the signal list and CompletedUnit would show it if
  // a later call could replace the winner.
  level->CompleteBy(player);
  level->CompleteBy(bot);
  EXPECT_EQ(completed, std::vector<Units::BaseUnit*>{player});
  EXPECT_EQ(level->CompletedUnit(), player);
}

}  // namespace
}  // namespace Tolvane::Testing
