// The throne, the kick row after the finish, the mountain slide and the elevator.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "game/actions/elevator_scripted_action.h"
#include "game/actions/finish_unit_kick_scripted_action.h"
#include "game/actions/scripted_mountain_slide.h"
#include "game/actions/throne_scripted_action.h"
#include "tests/engine/vector_expectations.h"
#include "tests/game/actions/actions_fixture.h"

namespace Tolvane::Testing {
namespace {

using namespace Actions;
using Engine::ExpectNear;
using Units::UnitState;

// Gathers the units the level reports as completed, so a test can check both who ended the level
// and, by looking before and after a moment, when.
struct TrackActionsTest : ActionsFixture {
  std::vector<Units::BaseUnit*> completed;
  Engine::Connection completedConnection;

  // Connects to Completed only after BuildActions has run and before a test plays anything, so no
  // completion caused by the test is missed. Tests that read `completed` have to build through
  // this method.
  void Build(const std::function<void(SceneObject& root)>& build) {
    BuildActions(build);
    completedConnection = level->Completed.Connect([this](Units::BaseUnit* u) { completed.push_back(u); });
  }
  // The unit must carry the component, since the pointer is dereferenced straight away; the same
  // holds for ColliderOf.
  static Engine::RigidBody& BodyOf(Units::BaseUnit& unit) {
    return *unit.GetSceneObject().GetComponent<Engine::RigidBody>();
  }
  static Engine::Collider& ColliderOf(Units::BaseUnit& unit) {
    return *unit.GetSceneObject().GetComponent<Engine::Collider>();
  }
};

TEST_F(TrackActionsTest, TheThroneSeatsThePlayerAndWinsSevenSecondsLater) {
  Units::Player* player = nullptr;
  ThroneScriptedAction* throne = nullptr;
  Build([&](SceneObject& r) {
    throne = &AddPoint(r, {0.0f, 0.0f, 5.0f}, "Throne").AddComponent<ThroneScriptedAction>();
    throne->SetContent({AddPoint(r, {0.0f, 1.0f, 9.0f}, "Seat")});
    // The player starts at the throne's own point, not at the seat, so the later position check
    // can pass only if the action moved it by 1 up and 4 forward.
    player = &AddAnimatedUnit<Units::Player>(r, UnitColor::Red, {0.0f, 0.0f, 5.0f});
  });
  // The player camera is selected explicitly, so that the later change to the throne camera can
  // only come from the action.
  cameras->SwitchType(CameraSwitcher::CameraType::Player);
  PlayOn(*throne, *player);
  EXPECT_EQ(player->State(), UnitState::Scripted);
  EXPECT_FALSE(ColliderOf(*player).Enabled());
  EXPECT_TRUE(BodyOf(*player).IsKinematic());
  // Times are checked from both sides: two steps before the mark nothing may have happened, and
  // four steps later, two past the mark, it must have. The margin keeps the test independent of
  // which exact step the action fires on.
  Seconds(2.0 - 2 * Step);
  EXPECT_EQ(LiveCamera(), static_cast<int>(CameraSwitcher::CameraType::Player));
  Seconds(4 * Step);
  EXPECT_EQ(LiveCamera(), static_cast<int>(CameraSwitcher::CameraType::Throne));
  ExpectNear(player->GetTransform().Position(), {0.0f, 1.0f, 9.0f}, 1e-3f);
  EXPECT_NEAR(player->GetTransform().LocalEulerAngles().y, 180.0f, 0.01f);
  EXPECT_TRUE(player->GetSceneObject().GetComponent<Engine::Animator>()->GetBool("Throne"));
  // The waits so far add up to 2 s plus two steps, so this one ends at 7 s minus two steps and the
  // next at 7 s plus two steps.
  Seconds(5.0 - 4 * Step);
  EXPECT_TRUE(completed.empty());
  Seconds(4 * Step);
  EXPECT_EQ(completed, std::vector<Units::BaseUnit*>{player});
  // Completing the level does not release the player: it stays scripted on the seat.
  EXPECT_EQ(player->State(), UnitState::Scripted);
}

struct KickRowTest : TrackActionsTest {
  // The controller has one state and no transitions, so no transition can use up a trigger before
  // a test reads it back with GetBool.
  std::shared_ptr<const Engine::AnimatorController> opponentController =
      std::make_shared<const Engine::AnimatorController>(
          "Opponent",
          std::vector<Engine::AnimatorParameter>{{"Kick", Engine::AnimatorParameterType::Trigger},
                                                 {"Kicked", Engine::AnimatorParameterType::Trigger}},
          std::vector<Engine::AnimatorLayer>{{.states = {{.name = "Idle"}}}});
  Units::Player* player = nullptr;
  std::vector<FinishUnitKickScriptedAction*> blocks;
  std::vector<Engine::Animator*> opponents;
  std::vector<Engine::Text*> labels;

  // Blocks every 3 units along z from z = 3, with the given requirements and multipliers; the
  // player starts on its victory run at z = 0.
  void BuildRow(std::vector<std::pair<float, int>> row, float specialWeight) {
    Build([&](SceneObject& r) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        // Gives z = 3, 6 and 9 for the first three blocks.
        const float z = 3.0f * static_cast<float>(i + 1);
        auto& block =
            AddAction<FinishUnitKickScriptedAction>(r, {0.0f, 1.0f, z}, {6.0f, 2.0f, 0.5f}, "Block");
        // The figure's position is in world space although it is a child of the block: the block
        // sits at height 1, yet the figure that stays put is later expected at y = 0.
        SceneObject& figure = AddPoint(block.GetSceneObject(), {0.0f, 0.0f, z + 0.5f}, "Opponent");
        opponents.push_back(&figure.AddComponent<Engine::Animator>(opponentController));
        labels.push_back(
            &AddPoint(block.GetSceneObject(), {0.0f, 3.0f, z}, "Label").AddComponent<Engine::Text>());
        block.SetOnlyPlayer(true);
        // The block gets its own collider as content. Beating the block disables that collider,
        // which is how the tests tell a beaten block from one that held or was not reached.
        block.SetContent({*opponents.back(), row[i].first, row[i].second, *labels.back(),
                          *block.GetSceneObject().GetComponent<Engine::Collider>()});
        blocks.push_back(&block);
      }
      player = &AddAnimatedUnit<Units::Player>(r, UnitColor::Red, {0.0f, 0.0f, -1.0f});
    });
    // The level data is reset and the weight and state are set before Run, so the run starts from
    // known values and no block is met with the wrong weight.
    levelData.Reset();
    player->SetSpecialWeight(specialWeight);
    player->SetState(UnitState::VictoryRun);
    level->Run();
  }

  // Runs until the player is kicked back, and returns the time of that touch.
  double RunUntilKicked(double limit = 10.0) {
    // The deadline keeps a player who is never kicked from looping forever. The time is returned
    // in that case too, so a caller that relies on the kick has to check the state as well.
    const double end = Now() + limit;
    while (player->State() != UnitState::Kicked && Now() < end) Frames(1);
    return Now();
  }
};

TEST_F(KickRowTest, ThePlayerBeatsTheBlocksItIsHeavyEnoughForAndKeepsTheLastMultiplier) {
  // At weight 12 the player passes the requirements 5 and 10 and fails at 15, so the multiplier
  // goes to 2, then 3, and the 4 of the last block is never given.
  BuildRow({{5.0f, 2}, {10.0f, 3}, {15.0f, 4}}, 12.0f);
  EXPECT_EQ(labels[0]->GetText(), "X2");
  EXPECT_EQ(labels[2]->GetText(), "X4");
  const double kicked = RunUntilKicked();
  ASSERT_EQ(player->State(), UnitState::Kicked);
  EXPECT_EQ(levelData.Multiplier, 3);
  EXPECT_TRUE(opponents[2]->GetBool("Kick"));
  EXPECT_TRUE(player->GetSceneObject().GetComponent<Engine::Animator>()->GetBool("Kicked"));
  // The row is run along +z, so a negative z velocity means the player is thrown back the way it
  // came.
  EXPECT_LT(BodyOf(*player).Velocity().z, 0.0f);
  Seconds(2.0 - 2 * Step);
  EXPECT_TRUE(completed.empty());
  Seconds(4 * Step);
  ASSERT_EQ(completed, std::vector<Units::BaseUnit*>{player});
  // The two waits add up to 2 s plus two steps after the kick, which the three-step tolerance
  // covers.
  EXPECT_NEAR(Now() - kicked, 2.0, 3 * Step);
  // The two beaten opponents have flown 25 up; the one that held stayed.
  for (int i : {0, 1}) {
    EXPECT_TRUE(opponents[static_cast<std::size_t>(i)]->GetBool("Kicked"));
    EXPECT_NEAR(opponents[static_cast<std::size_t>(i)]->GetTransform().Position().y, 25.0f, 1e-3f);
  }
  EXPECT_NEAR(opponents[2]->GetTransform().Position().y, 0.0f, 1e-3f);
}

TEST_F(KickRowTest, BeatenAtTheFirstBlockThePlayerKeepsMultiplierOne) {
  BuildRow({{5.0f, 2}, {10.0f, 3}}, 3.0f);
  RunUntilKicked();
  EXPECT_EQ(levelData.Multiplier, 1);
  // The run ends at the block that held: the next is never reached.
  EXPECT_TRUE(blocks[1]->GetContent().collider->Enabled());
}

// The block that holds kicks the player down, but the run ends on a winner: up again, turned to
// the camera and dancing before the level completes, still in the kicked state the race ends in.
TEST_F(KickRowTest, KickedBackThePlayerGetsUpAndDancesBeforeTheLevelEnds) {
  BuildRow({{5.0f, 2}}, 3.0f);
  const double kicked = RunUntilKicked();
  Engine::Animator& body = *player->GetSceneObject().GetComponent<Engine::Animator>();
  EXPECT_TRUE(body.GetBool("Kicked"));
  EXPECT_FALSE(body.GetBool("BotDance"));
  // The first check after the kick falls between the two delays: the player is no longer down but
  // has not begun to dance.
  Seconds(FinishUnitKickScriptedAction::GET_UP_DELAY + 2 * Step);
  EXPECT_FALSE(body.GetBool("Kicked"));
  EXPECT_FALSE(body.GetBool("BotDance"));
  // Seconds takes a duration, so the target is worked out from the moment of the kick and the
  // current time is subtracted. That way the two-step margins of earlier waits do not add up.
  Seconds(kicked + FinishUnitKickScriptedAction::CELEBRATE_DELAY + 2 * Step - Now());
  EXPECT_TRUE(completed.empty());
  EXPECT_TRUE(body.GetBool("BotDance"));
  Seconds(kicked + 2.0 + 2 * Step - Now());
  ASSERT_EQ(completed, std::vector<Units::BaseUnit*>{player});
  EXPECT_EQ(player->State(), UnitState::Kicked);
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 180.0f, 1.0f);
}

TEST_F(KickRowTest, AnEqualWeightBeatsABlockAndEachBlockPlaysOnce) {
  // Requirement and weight are both 5, the boundary case: the comparison has to include equality.
  BuildRow({{5.0f, 2}}, 5.0f);
  // Takes the player off its victory run, so the block is played only by the direct PlayOn calls
  // and a change to the kicked state would show.
  player->SetState(UnitState::Scripted);
  PlayOn(*blocks[0], *player);
  EXPECT_EQ(levelData.Multiplier, 2);
  EXPECT_FALSE(blocks[0]->GetContent().collider->Enabled());
  // A second touch finds the block spent: even a lighter player is not kicked.
  player->SetSpecialWeight(0.0f);
  // Put back to 1 so that a second award would be visible as a 2.
  levelData.Multiplier = 1;
  PlayOn(*blocks[0], *player);
  EXPECT_EQ(levelData.Multiplier, 1);
  EXPECT_EQ(player->State(), UnitState::Scripted);
  EXPECT_EQ(FinishUnitKickScriptedAction::LabelOf(10), "X10");
}

TEST_F(TrackActionsTest, ASlideMovesAtConstantSpeedAndGivesPhysicsBackThenTheLegsIfNothingTakesOver) {
  Units::Bot* bot = nullptr;
  ScriptedMountainSlide* slide = nullptr;
  Build([&](SceneObject& r) {
    slide = &AddPoint(r, {0.0f, 0.0f, 0.0f}, "Slide").AddComponent<ScriptedMountainSlide>();
    // The values are the top, the bottom and the duration in seconds: 2 s from (0, 4, 0) to (0, 0,
    // 8).
    slide->SetContent({AddPoint(r, {0.0f, 4.0f, 0.0f}), AddPoint(r, {0.0f, 0.0f, 8.0f}), 2.0f});
    bot = &AddAnimatedUnit<Units::Bot>(r, UnitColor::Blue, {5.0f, 0.0f, 0.0f}, "Bot");
  });
  PlayOn(*slide, *bot);
  // The bot is put at the top at once, from wherever it stood, and only then starts down.
  ExpectNear(bot->GetTransform().Position(), {0.0f, 4.0f, 0.0f}, 1e-4f);
  EXPECT_TRUE(BodyOf(*bot).IsKinematic());
  EXPECT_FALSE(ColliderOf(*bot).Enabled());
  EXPECT_TRUE(bot->GetSceneObject().GetComponent<Engine::Animator>()->GetBool("MountainSlide"));
  // Expects (0, 3, 2), (0, 2, 4) and (0, 1, 6) in turn. The quarter points matter most: a
  // symmetric ease in and out would also be halfway at 1 s, but not at a quarter after 0.5 s.
  for (const float t : {0.5f, 1.0f, 1.5f}) {
    Seconds(0.5);
    const float done = t / 2.0f;
    ExpectNear(bot->GetTransform().Position(), {0.0f, 4.0f - 4.0f * done, 8.0f * done}, 0.02f);
  }
  Seconds(0.5 + 2 * Step);
  ExpectNear(bot->GetTransform().Position(), {0.0f, 0.0f, 8.0f}, 1e-3f);
  // Control comes back in two stages: body and collider on arrival, the state only after
  // HAND_BACK_DELAY. The gap lets something at the bottom take the bot over first.
  EXPECT_FALSE(BodyOf(*bot).IsKinematic());
  EXPECT_TRUE(ColliderOf(*bot).Enabled());
  EXPECT_EQ(bot->State(), UnitState::Scripted);
  // Nothing at the bottom took it over: it runs on by itself rather than standing there for good.
  Seconds(ScriptedMountainSlide::HAND_BACK_DELAY);
  EXPECT_EQ(bot->State(), UnitState::Free);

  // One that something took over meanwhile is left to it.
  PlayOn(*slide, *bot);
  Seconds(2.0 + 2 * Step);
  // Changes the state after arrival but inside the hand-back delay. The pending hand-back must
  // then leave it alone and not force the bot to Free.
  bot->SetState(UnitState::OneWayBarricade);
  Seconds(ScriptedMountainSlide::HAND_BACK_DELAY + Step);
  EXPECT_EQ(bot->State(), UnitState::OneWayBarricade);
}

TEST_F(TrackActionsTest, ASlidePlacedForOneRunnerLeavesTheOthersAlone) {
  Units::Bot* bot = nullptr;
  Units::Player* player = nullptr;
  ScriptedMountainSlide* slide = nullptr;
  Build([&](SceneObject& r) {
    slide = &AddPoint(r, {0.0f, 0.0f, 0.0f}, "Slide").AddComponent<ScriptedMountainSlide>();
    // The fourth value limits the slide to the red unit; the test above leaves it out and a blue
    // bot slides.
    slide->SetContent({AddPoint(r, {0.0f, 4.0f, 0.0f}), AddPoint(r, {0.0f, 0.0f, 8.0f}), 2.0f, UnitColor::Red});
    bot = &AddUnit<Units::Bot>(r, UnitColor::Blue, {5.0f, 0.0f, 0.0f}, "Bot");
    player = &AddUnit<Units::Player>(r, UnitColor::Red, {-5.0f, 0.0f, 0.0f});
  });
  PlayOn(*slide, *bot);
  EXPECT_EQ(bot->State(), UnitState::Free);
  EXPECT_FALSE(BodyOf(*bot).IsKinematic());
  EXPECT_TRUE(ColliderOf(*bot).Enabled());
  EXPECT_FALSE(slide->IsSliding());
  // The refusal must come before any side effect, so even the jump to the top has not happened.
  ExpectNear(bot->GetTransform().Position(), {5.0f, 0.0f, 0.0f}, 1e-3f);
  PlayOn(*slide, *player);
  EXPECT_EQ(player->State(), UnitState::Scripted);
  EXPECT_TRUE(slide->IsSliding());
}

TEST_F(TrackActionsTest, SomeoneFinishingStopsTheLatestSlideWhereItIs) {
  Units::Bot* first = nullptr;
  Units::Bot* second = nullptr;
  Units::Player* player = nullptr;
  ScriptedMountainSlide* slide = nullptr;
  Build([&](SceneObject& r) {
    slide = &AddPoint(r, {0.0f, 0.0f, 0.0f}, "Slide").AddComponent<ScriptedMountainSlide>();
    slide->SetContent({AddPoint(r, {0.0f, 0.0f, 0.0f}), AddPoint(r, {0.0f, 0.0f, 10.0f}), 2.0f});
    first = &AddUnit<Units::Bot>(r, UnitColor::Blue, {5.0f, 0.0f, 0.0f}, "First");
    second = &AddUnit<Units::Bot>(r, UnitColor::Green, {-5.0f, 0.0f, 0.0f}, "Second");
    player = &AddUnit<Units::Player>(r, UnitColor::Red, {0.0f, 0.0f, 20.0f});
  });
  // The slide covers 10 units in 2 s, or 5 per second. With the second bot starting 0.5 s later,
  // the first is near z = 5 and the second near z = 2.5 when the player finishes.
  PlayOn(*slide, *first);
  Seconds(0.5);
  PlayOn(*slide, *second);
  Seconds(0.5);
  level->OnSomeUnitFinished(player);
  // IsSliding follows only the latest slide, so it is false here although the first bot is still
  // moving.
  EXPECT_FALSE(slide->IsSliding());
  const float stoppedAt = second->GetTransform().Position().z;
  Seconds(3.0);
  // The second slide, the one held, stops; the first runs to its end.
  EXPECT_NEAR(second->GetTransform().Position().z, stoppedAt, 1e-4f);
  EXPECT_LT(stoppedAt, 5.0f);
  // A stopped slide does not give physics back: the bot stays kinematic with its collider off,
  // unlike the first one, which reached the end.
  EXPECT_TRUE(BodyOf(*second).IsKinematic());
  EXPECT_FALSE(ColliderOf(*second).Enabled());
  EXPECT_NEAR(first->GetTransform().Position().z, 10.0f, 1e-3f);
  EXPECT_FALSE(BodyOf(*first).IsKinematic());
}

// Counts the skips instead of skipping barricades of its own.
struct CountingSkipper : Track::BarricadesSkipManager {
  int calls = 0;
  void SkipAll() override { ++calls; }
};

struct ElevatorTest : TrackActionsTest {
  ElevatorScriptedAction* elevator = nullptr;
  ElevatorItemScriptedAction* item = nullptr;
  SceneObject* button = nullptr;
  Units::Bot* bot = nullptr;
  CountingSkipper* skipper = nullptr;

  void BuildElevator(std::vector<Vector3> points, bool withSkipper) {
    Build([&](SceneObject& r) {
      elevator = &AddPoint(r, {0.0f, 0.0f, 0.0f}, "Elevator").AddComponent<ElevatorScriptedAction>();
      button = &AddPoint(elevator->GetSceneObject(), {0.0f, 0.0f, 0.0f}, "Button");
      skipper = &AddPoint(r, {0.0f, 0.0f, 0.0f}, "Skipper").AddComponent<CountingSkipper>();
      // Without a skipper the content holds null, but the component still exists in the scene, so
      // its counter can be read in either case.
      ElevatorScriptedAction::Content content{{}, *button, withSkipper ? skipper : nullptr};
      for (const Vector3& p : points) content.points.emplace_back(AddPoint(r, p));
      elevator->SetContent(std::move(content));
      item = &AddPoint(r, {0.0f, 0.0f, -5.0f}, "ElevatorItem").AddComponent<ElevatorItemScriptedAction>();
      bot = &AddAnimatedUnit<Units::Bot>(r, UnitColor::Blue, {5.0f, 0.0f, 0.0f}, "Bot");
    });
    // Drops whatever was logged while building, because the tests below count errors exactly.
    errors.clear();
  }
};

TEST_F(ElevatorTest, TheRideGoesAtThreeUnitsASecondAndSkipsTheBarricadesOnArrival) {
  BuildElevator({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 6.0f}, {3.0f, 0.0f, 6.0f}}, true);
  PlayOn(*elevator, *bot);
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_EQ(bot->State(), UnitState::Scripted);
  EXPECT_TRUE(BodyOf(*bot).IsKinematic());
  EXPECT_TRUE(bot->GetSceneObject().GetComponent<Engine::Animator>()->GetBool("Running"));
  ExpectNear(bot->GetTransform().Position(), {0.0f, 0.0f, 0.0f}, 1e-4f);
  // The first leg is 6 units, 2 s at 3 units per second; the second is 3 units, 1 s.
  Seconds(2.0 + 2 * Step);
  // Two steps into the second leg.
  ExpectNear(bot->GetTransform().Position(), {0.0f, 0.0f, 6.0f}, 0.13f);
  // Passing a middle point is not an arrival, so nothing is skipped yet.
  EXPECT_EQ(skipper->calls, 0);
  // Facing the second leg, along +x.
  EXPECT_NEAR(bot->GetTransform().Forward().x, 1.0f, 1e-3f);
  Seconds(1.0);
  ExpectNear(bot->GetTransform().Position(), {3.0f, 0.0f, 6.0f}, 1e-3f);
  EXPECT_EQ(bot->State(), UnitState::Free);
  EXPECT_FALSE(BodyOf(*bot).IsKinematic());
  EXPECT_FALSE(bot->GetSceneObject().GetComponent<Engine::Animator>()->GetBool("Running"));
  EXPECT_EQ(skipper->calls, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ElevatorTest, ASinglePointPlacesTheUnitAndFreesItAtOnce) {
  BuildElevator({{2.0f, 1.0f, 4.0f}}, true);
  PlayOn(*elevator, *bot);
  ExpectNear(bot->GetTransform().Position(), {2.0f, 1.0f, 4.0f}, 1e-4f);
  // One point leaves no leg to travel, so the ride is over within two frames, and it still counts
  // as an arrival that skips the barricades.
  Frames(2);
  EXPECT_EQ(bot->State(), UnitState::Free);
  EXPECT_FALSE(BodyOf(*bot).IsKinematic());
  EXPECT_EQ(skipper->calls, 1);
}

TEST_F(ElevatorTest, WithoutASkipManagerTheRideEndsAndTheMistakeIsLogged) {
  BuildElevator({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}}, false);
  PlayOn(*elevator, *bot);
  Seconds(1.0 + 2 * Step);
  // The missing manager must not strand the unit: it is freed as after any finished ride, and the
  // error is only reported.
  EXPECT_EQ(bot->State(), UnitState::Free);
  ASSERT_EQ(errors.size(), 1u);
  // The message is compared whole, spelling included, so changing the text means changing this
  // line too.
  EXPECT_EQ(errors[0], "Elevator: Barricades which must be skipped is not asigned!!!");
}

TEST_F(ElevatorTest, AnElevatorWithoutPointsLeavesTheUnitAlone) {
  BuildElevator({}, true);
  PlayOn(*elevator, *bot);
  EXPECT_EQ(bot->State(), UnitState::Free);
  EXPECT_FALSE(BodyOf(*bot).IsKinematic());
  // With no points the action gives up before touching anything, so the button stays visible as
  // well.
  EXPECT_TRUE(button->ActiveSelf());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no points"), std::string::npos);
  // Waits to show that no skip arrives late either.
  Seconds(1.0);
  EXPECT_EQ(skipper->calls, 0);
}

TEST_F(ElevatorTest, TheElevatorItemFillsTheUnitAndVanishes) {
  BuildElevator({{0.0f, 0.0f, 0.0f}}, true);
  // Both an empty and a partly filled unit end at exactly 1, so the result does not depend on the
  // starting weight.
  for (const float weight : {0.0f, 0.6f}) {
    bot->SetWeight(weight);
    // The item hides itself when used, so it has to be activated again for the second weight.
    item->GetSceneObject().SetActive(true);
    PlayOn(*item, *bot);
    EXPECT_FLOAT_EQ(bot->Weight(), 1.0f);
    EXPECT_FALSE(item->GetSceneObject().ActiveSelf());
  }
}

}  // namespace
}  // namespace Tolvane::Testing
