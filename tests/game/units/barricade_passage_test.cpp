/*
 * Takes a runner through a barricade: entry sets its state and capsule, time steps spend its
 * weight and move the barricade's moving part, and completion or disposal sets it free.
 * PassageFixture calls these steps by hand on a DrivenUnit, PlayerPassageFixture leaves them to
 * frames and a simulated drag, and HookFixture to the events of a looping clip. Weight has to be
 * set before entry, since a runner without it is refused. To alter a barricade, the tests copy its
 * content, edit the copy and set it back.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "game/track/wall_destroy_effect.h"
#include "tests/game/barricade_fixture.h"

namespace Tolvane::Testing {
namespace {

using Units::UnitState;

// A runner whose passage steps the test calls by hand.
class DrivenUnit : public Units::BaseUnit {
 public:
  using BaseUnit::DisposeFromBarricade;
  using BaseUnit::HandleBarricade;
  using BaseUnit::SpendWeight;
};

// The axis tells whether the capsule stands upright, Y, or lies along the track, Z.
Engine::CapsuleAxis AxisOf(const Units::BaseUnit& unit) {
  return unit.GetSceneObject().GetComponent<Engine::CapsuleCollider>()->Direction();
}

struct PassageFixture : BarricadeFixture {
  DrivenUnit* unit = nullptr;
  Track::Barricade* bike = nullptr;
  Track::Barricade* pool = nullptr;
  Track::Barricade* handles = nullptr;
  int bikeCompleted = 0;

  void SetUp() override {
    Build([this](SceneObject& r) {
      unit = &AddUnit<DrivenUnit>(r, UnitColor::Blue, {0.0f, 0.0f, -20.0f});
      unit->GetSceneObject().AddComponent<Units::UnitHandsIK>();
      bike = &AddBarricade(r, {.position = {0.0f, 0.0f, 0.0f}}, "Bike");
      pool = &AddBarricade(r, {.type = BarricadeType::Pool, .position = {5.0f, 0.0f, 0.0f}}, "Pool");
      handles = &AddBarricade(
          r, {.type = BarricadeType::Wall, .position = {10.0f, 0.0f, 0.0f}, .useHandsIK = true}, "Handles");
    });
    auto content = bike->GetContent();
    // Counts the bike's completions alone, so a test can tell one completion from two.
    content.completed.Add<SceneObject>(root, [this](SceneObject&) { ++bikeCompleted; });
    bike->SetContent(std::move(content));
  }
  // The part that travels during a passage, separate from the barricade's own object. It stays
  // where it got to when a passage is given up.
  Vector3 MovingOf(const Track::Barricade& b) const {
    return b.GetContent().transform->GetTransform().Position();
  }
};

TEST_F(PassageFixture, EntryByKindSetsStateAndCapsuleAxis) {
  struct Case {
    BarricadeType type;
    UnitState state;
    Engine::CapsuleAxis axis;
  };
  using A = Engine::CapsuleAxis;
  const Case cases[] = {{BarricadeType::Bike, UnitState::TwoWayBarricade, A::Y},
                        {BarricadeType::Wall, UnitState::TwoWayBarricade, A::Y},
                        {BarricadeType::Sizif, UnitState::TwoWayBarricade, A::Y},
                        {BarricadeType::Mountain, UnitState::OneWayBarricade, A::Y},
                        {BarricadeType::Pool, UnitState::OneWayBarricade, A::Z},
                        {BarricadeType::Carrot, UnitState::OneWayBarricade, A::Y},
                        {BarricadeType::BrokenWall, UnitState::OneWayBarricade, A::Y}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.type)));
    // One barricade takes on each type in turn, so the type is all that differs between the cases,
    // and the name bike does not tell its type here.
    auto content = bike->GetContent();
    content.type = c.type;
    bike->SetContent(content);
    unit->SetWeight(0.5f);
    unit->HandleBarricade(*bike);
    EXPECT_EQ(unit->State(), c.state);
    EXPECT_EQ(AxisOf(*unit), c.axis);
    EXPECT_EQ(unit->CurrentBarricade(), bike);
    // Disposal brings back the free state and the upright capsule, which the next case also needs
    // to begin from.
    unit->DisposeFromBarricade();
    EXPECT_EQ(unit->State(), UnitState::Free);
    EXPECT_EQ(AxisOf(*unit), A::Y);
  }
}

// Each refusal is tested alone: first no weight at a barricade that fits the runner, then full
// weight at one meant for Red while the runner is Blue. Neither leaves a trace in the state or in
// CurrentBarricade.
TEST_F(PassageFixture, NoWeightOrAnotherColourIsNotTakenOn) {
  unit->SetWeight(0.0f);
  unit->HandleBarricade(*bike);
  EXPECT_EQ(unit->State(), UnitState::Free);
  auto content = bike->GetContent();
  content.targetUnitColor = UnitColor::Red;
  bike->SetContent(content);
  unit->SetWeight(1.0f);
  unit->HandleBarricade(*bike);
  EXPECT_EQ(unit->State(), UnitState::Free);
  EXPECT_EQ(unit->CurrentBarricade(), nullptr);
}

TEST_F(PassageFixture, WeightIsSpentOncePerTimeStepAtMostOncePerCall) {
  // Bike: 0.1 per 0.04 s, two physics steps. Carrot: 0.1 per 0.01 s, shorter than a step.
  struct Case {
    BarricadeType type;
    int calls;
    float weight;
  };
  // A call counts one physics step of 0.02 s. The bike needs two calls for a spend, so 1 call
  // costs nothing, 2 cost 0.1 and 5 cost 0.2, with one call's time left over. A call spans two of
  // the carrot's intervals but spends once, so 3 calls cost 0.3, not 0.6.
  const Case cases[] = {{BarricadeType::Bike, 1, 1.0f},
                        {BarricadeType::Bike, 2, 0.9f},
                        {BarricadeType::Bike, 5, 0.8f},
                        {BarricadeType::Carrot, 3, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.type)) + " x" + std::to_string(c.calls));
    auto content = bike->GetContent();
    content.type = c.type;
    bike->SetContent(content);
    unit->SetWeight(1.0f);
    unit->HandleBarricade(*bike);
    // Entry starts the time at zero, so what was left over from the case before cannot bring the
    // first spend forward.
    EXPECT_EQ(unit->TimeOnBarricade(), 0.0f);
    for (int i = 0; i < c.calls; ++i) unit->SpendWeight();
    EXPECT_NEAR(unit->Weight(), c.weight, 1e-5f);
    unit->DisposeFromBarricade();
  }
}

TEST_F(PassageFixture, DisposalPutsTheRunnerAtTheDisposePositionAndReEntryContinues) {
  unit->SetWeight(1.0f);
  unit->HandleBarricade(*bike);
  // Moves the part away from its start, so that a reset on re-entry would show.
  for (int i = 0; i < 5; ++i) {
    bike->Move();
    unit->SpendWeight();
  }
  const Vector3 stopped = MovingOf(*bike);
  unit->DisposeFromBarricade();
  // The runner is put 3 units behind the moving part where that part is now, not behind the place
  // where the passage began.
  EXPECT_NEAR(Vector3::Distance(unit->GetTransform().Position(), stopped + Vector3{0.0f, 0.0f, -3.0f}), 0.0f,
              1e-5f);
  EXPECT_EQ(unit->GetTransform().Parent(), &level->GetTransform());
  EXPECT_EQ(unit->CurrentBarricade(), bike);  // kept after giving up
  EXPECT_GT(unit->TimeOnBarricade(), 0.0f);

  // Entering again restarts the time but not the progress: the moving part goes on from where it
  // stopped, and the runner becomes a child of the barricade's parent object once more.
  unit->HandleBarricade(*bike);
  EXPECT_EQ(unit->TimeOnBarricade(), 0.0f);
  EXPECT_EQ(MovingOf(*bike), stopped);
  EXPECT_EQ(unit->GetTransform().Parent(), &bike->GetContent().parent->GetTransform());
}

// Completion and disposal are separate ways out, and each has to stand the capsule up again, or
// the runner would go on with it lying down.
TEST_F(PassageFixture, ThePoolLaysTheCapsuleDownUntilEveryExit) {
  unit->SetWeight(1.0f);
  unit->HandleBarricade(*pool);
  EXPECT_EQ(AxisOf(*unit), Engine::CapsuleAxis::Z);
  unit->CompleteBarricade();
  EXPECT_EQ(AxisOf(*unit), Engine::CapsuleAxis::Y);
  unit->HandleBarricade(*pool);
  unit->DisposeFromBarricade();
  EXPECT_EQ(AxisOf(*unit), Engine::CapsuleAxis::Y);
}

TEST_F(PassageFixture, APassedBarricadeIsNotCompletedAgainOnTheNextHolder) {
  // The holder is put where the runner is moved after the passage, so touching it is the next
  // thing that happens.
  AddHolder(*root, {0.0f, 1.0f, 30.0f}, {2.0f, 2.0f, 2.0f}, {});
  unit->SetWeight(1.0f);
  unit->HandleBarricade(*bike);
  unit->CompleteBarricade();
  EXPECT_EQ(bikeCompleted, 1);
  unit->GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
  Frames(2);
  // Shows that the holder was reached; without this, the unchanged count below would prove
  // nothing.
  EXPECT_EQ(unit->HandledHoldersCount(), 1u);
  EXPECT_EQ(bikeCompleted, 1);
  EXPECT_NEAR(unit->GetTransform().Position().z, 30.0f, 0.5f);  // not sent back to the complete point
  EXPECT_EQ(unit->CurrentBarricade(), bike);
  // The barricade is still remembered after it was completed, so the check above relies on more
  // than a null pointer. Clearing it covers the null case.
  unit->ClearBarricade();
  unit->CompleteBarricade();  // nothing to complete
  EXPECT_EQ(bikeCompleted, 1);
}

// The bike is entered without leaving the first barricade, so entry itself must switch the hands
// off. Completion is the other way they are let go.
TEST_F(PassageFixture, EnteringABarricadeReleasesHandsPinnedByThePreviousOne) {
  unit->SetWeight(1.0f);
  unit->HandleBarricade(*handles);
  EXPECT_TRUE(unit->HandsIK()->Enabled());
  unit->HandleBarricade(*bike);  // straight onto one without handles
  EXPECT_FALSE(unit->HandsIK()->Enabled());
  unit->HandleBarricade(*handles);
  unit->CompleteBarricade();
  EXPECT_FALSE(unit->HandsIK()->Enabled());
}

// A player on the floor in front of a bike and a mountain, steered by the drag.
struct PlayerPassageFixture : BarricadeFixture {
  Units::Player* player = nullptr;
  Track::Barricade* bike = nullptr;
  Track::Barricade* mountain = nullptr;

  void SetUp() override {
    Build([this](SceneObject& r) {
      player = &AddUnit<Units::Player>(r, UnitColor::Blue, {0.0f, 0.0f, -20.0f}, "Player");
      bike = &AddBarricade(r, {.position = {0.0f, 0.0f, 0.0f}}, "Bike");
      mountain =
          &AddBarricade(r, {.type = BarricadeType::Mountain, .position = {8.0f, 0.0f, 0.0f}}, "Mountain");
    });
    // With the level running, the frames themselves make the entry and take the steps that
    // PassageFixture calls by hand.
    level->Run();
  }
  // Begins at (500, 500) and drags 120 in the given direction, so (0, 1) ends at (500, 620). No
  // end is sent, so the finger counts as held until Release.
  void Drag(Engine::Vector2 direction) {
    Engine::PointerEventData data;
    data.position = {500.0f, 500.0f};
    input->OnBeginDrag(data);
    data.position = data.position + direction * 120.0f;
    input->OnDrag(data);
  }
  void Release() { input->OnEndDrag({}); }
  // Pushing forward, so that a two-way barricade keeps the player from the first step.
  void Enter(const Track::Barricade& b) {
    Drag({0.0f, 1.0f});
    // The player is put right onto the barricade, and the frame that follows makes the entry.
    player->GetTransform().SetPosition(b.GetTransform().Position());
    Frames(1);
  }
  float MovingZ(const Track::Barricade& b) const {
    return b.GetContent().transform->GetTransform().Position().z;
  }
};

TEST_F(PlayerPassageFixture, TwoWayThrowsThePlayerOffWhenTheFingerLifts) {
  player->SetWeight(1.0f);
  Enter(*bike);
  ASSERT_EQ(player->State(), UnitState::TwoWayBarricade);
  // Read after the entry frame, so the distance below covers just the four steps that follow.
  const float start = MovingZ(*bike);
  Frames(4);
  EXPECT_NEAR(MovingZ(*bike) - start, 4 * Step, 1e-5f);
  // Four steps hold two spends of 0.1, which takes 1.0 to 0.8.
  EXPECT_NEAR(player->Weight(), 0.8f, 1e-5f);
  // The runner's place relative to its parent follows the weight left: -1.8 at 0.8 here, and -1.0
  // at zero in the next test.
  EXPECT_NEAR(player->GetTransform().LocalPosition().z, -1.8f, 1e-5f);
  Release();
  Frames(1);
  EXPECT_EQ(player->State(), UnitState::Free);
  EXPECT_NEAR(player->GetTransform().Position().z, MovingZ(*bike) - 3.0f, 1e-4f);
}

TEST_F(PlayerPassageFixture, TwoWayStepThatSpendsTheLastWeightStillMovesThenDisposes) {
  player->SetWeight(0.1f);
  Enter(*bike);
  const float start = MovingZ(*bike);
  Frames(2);  // the second step spends the last 0.1, and still moves and places the runner
  EXPECT_EQ(player->Weight(), 0.0f);
  EXPECT_EQ(player->State(), UnitState::TwoWayBarricade);
  EXPECT_NEAR(MovingZ(*bike) - start, 2 * Step, 1e-5f);
  EXPECT_NEAR(player->GetTransform().LocalPosition().z, -1.0f, 1e-5f);
  // The empty weight takes effect one step later: that step disposes of the runner before the part
  // moves, so the distance stays at two steps.
  Frames(1);
  EXPECT_EQ(player->State(), UnitState::Free);
  EXPECT_NEAR(MovingZ(*bike) - start, 2 * Step, 1e-5f);
}

// Here the drag decides whether the passage goes on, and running out of weight does not end it.
// Lifting the finger holds the runner on the barricade, where a two-way one would throw it off.
TEST_F(PlayerPassageFixture, OneWayPausesWhenTheFingerLiftsAndGoesOnAtWeightZero) {
  player->SetWeight(0.1f);
  Enter(*mountain);
  ASSERT_EQ(player->State(), UnitState::OneWayBarricade);
  Release();
  const float start = MovingZ(*mountain);
  Frames(3);  // no drag: nothing moves and no time is counted
  EXPECT_EQ(MovingZ(*mountain), start);
  EXPECT_EQ(player->TimeOnBarricade(), 0.0f);
  Drag({0.0f, 1.0f});
  // The weight of 0.1 runs out on the way, yet the part still covers all six steps.
  Frames(6);
  EXPECT_EQ(player->Weight(), 0.0f);
  EXPECT_EQ(player->State(), UnitState::OneWayBarricade);
  EXPECT_NEAR(MovingZ(*mountain) - start, 6 * Step, 1e-5f);
}

// A runner whose clip loops once a second, calling every passage hook at its middle.
struct HookFixture : BarricadeFixture {
  DrivenUnit* unit = nullptr;
  Track::Barricade* wall = nullptr;
  Engine::RigidBody* piece = nullptr;
  int completed = 0;

  // A single looping state without parameters, so the clip repeats its events whatever state the
  // runner is in.
  static std::shared_ptr<const Engine::AnimatorController> Looping() {
    // The punch has to come before the completion, which ends the passage. As the clip lasts one
    // second, the punch falls at 0.5, 1.5 and 2.5, and the completion at 0.6, 1.6 and 2.6.
    std::vector<Engine::AnimationEvent> events = {{0.5f, Units::BaseUnit::EVENT_WALL_PUNCH},
                                                  {0.6f, Units::BaseUnit::EVENT_MULTI_COMPLETE}};
    return std::make_shared<const Engine::AnimatorController>(
        "Hooks", std::vector<Engine::AnimatorParameter>{},
        std::vector<Engine::AnimatorLayer>{
            {.states = {{.name = "Loop", .length = 1.0f, .loop = true, .events = std::move(events)}}}});
  }

  void SetUp() override {
    Build([this](SceneObject& r) {
      unit = &AddUnit<DrivenUnit>(r, UnitColor::Blue, {0.0f, 0.0f, -20.0f});
      unit->GetSceneObject().AddComponent<Engine::Animator>(Looping());
      wall = &AddBarricade(r, {.type = BarricadeType::BrokenWall, .position = {0.0f, 0.0f, 0.0f}}, "Wall");
      SceneObject& p = wall->GetSceneObject().CreateChild("Piece");
      p.GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
      piece = &p.AddComponent<Engine::RigidBody>();
      // The burst makes the piece non-kinematic, so this flag tells the tests whether it has
      // happened.
      piece->SetIsKinematic(true);
      p.AddComponent<Engine::BoxCollider>(Vector3(0.2f, 0.2f, 0.2f));
      wall->GetSceneObject().AddComponent<Track::WallDestroyEffect>().SetContent({{piece}, 5.0f, {}});
    });
    auto content = wall->GetContent();
    content.completed.Add<SceneObject>(root, [this](SceneObject&) { ++completed; });
    wall->SetContent(std::move(content));
  }
};

TEST_F(HookFixture, ALoopingClipDoesEachHooksWorkOncePerPassage) {
  unit->SetWeight(1.0f);
  unit->HandleBarricade(*wall);
  // Stops between the two events, at 0.5 and 0.6, when the wall is punched but the passage not yet
  // completed.
  Seconds(0.55);
  EXPECT_FALSE(piece->IsKinematic());  // the punch burst the wall
  // Set back by hand, so that a second burst would show.
  piece->SetIsKinematic(true);
  Seconds(0.1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(unit->State(), UnitState::Free);
  Seconds(2.0);  // two more passes of the clip
  EXPECT_TRUE(piece->IsKinematic());
  EXPECT_EQ(completed, 1);
}

TEST_F(HookFixture, TheHooksWorkAgainInANewPassage) {
  unit->SetWeight(1.0f);
  unit->HandleBarricade(*wall);
  Seconds(0.65);  // burst and completed
  piece->SetIsKinematic(true);
  unit->HandleBarricade(*wall);
  // Entry does not restart the clip: the new passage begins at 0.65, and 0.9 s later the clip has
  // run for 1.55 s, past the punch at 1.5 and short of the completion at 1.6. That is why the wall
  // bursts again while the count stays at 1.
  Seconds(0.9);  // the next pass's punch
  EXPECT_FALSE(piece->IsKinematic());
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Tolvane::Testing
