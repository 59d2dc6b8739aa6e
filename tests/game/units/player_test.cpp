/*
 * Drives the player's runner through simulated pointer drags and placed positions, then reads back
 * its heading, velocity, weight and the level's progress figures. The fixture lays out two
 * platform holders on opposite sides of the origin, one with a red and a blue item, the other with
 * a red one, and puts a red runner between them. A test opens a drag or places the runner, lets
 * frames pass so that input and overlaps take effect, and only then checks. Steering needs the
 * level to be running, while holders and items respond without it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/pointer_event_data.h"
#include "tests/game/race_fixture.h"

namespace Tolvane::Testing {
namespace {

// The pointers are null until SetUp has built the scene, and they refer to objects made in that
// scene, so the fixture frees none of them.
struct PlayerFixture : RaceFixture {
  Units::Player* player = nullptr;
  Track::PlatformObjectsHolder* first = nullptr;
  Track::PlatformObjectsHolder* second = nullptr;
  Track::GrowItem* redOnFirst = nullptr;
  Track::GrowItem* blueOnFirst = nullptr;
  Track::GrowItem* redOnSecond = nullptr;

  void SetUp() override {
    Build(
        [this](SceneObject& r) {
          player = &AddUnit<Units::Player>(r, UnitColor::Red, {0.0f, 0.0f, 0.0f}, "Player");
          // The items come before the holders because AddHolder takes their pointers at once; a
          // holder made first would be given nulls.
          redOnFirst = &AddGrowItem(r, UnitColor::Red, {8.0f, 0.0f, 8.0f});
          blueOnFirst = &AddGrowItem(r, UnitColor::Blue, {9.0f, 0.0f, 8.0f});
          redOnSecond = &AddGrowItem(r, UnitColor::Red, {8.0f, 0.0f, -8.0f});
          first = &AddHolder(r, {0.0f, 1.0f, 10.0f}, {redOnFirst, blueOnFirst});
          second = &AddHolder(r, {0.0f, 1.0f, -10.0f}, {redOnSecond});
        },
        false);
    // Floating, so that what a step reads back is the velocity the player set, with no friction.
    Body().SetUseGravity(false);
  }
  Track::PlatformObjectsHolder& AddHolder(SceneObject& r, Vector3 at,
                                                        std::vector<Engine::Ref<Track::GrowItem>> items) {
    SceneObject& o = r.CreateChild("Holder");
    o.GetTransform().SetPosition(at);
    o.AddComponent<Engine::BoxCollider>(Vector3(2.0f, 2.0f, 2.0f)).SetIsTrigger(true);
    auto& holder = o.AddComponent<Track::PlatformObjectsHolder>();
    holder.SetContent({std::move(items), {}});
    return holder;
  }
  // Begins at (500, 500) with press and current position equal, so the gesture starts without an
  // offset, then moves 120 units along the direction: {1, 0} ends at (620, 500). It stays open
  // until Release.
  void Drag(Engine::Vector2 direction) {
    Engine::PointerEventData data;
    data.position = data.pressPosition = {500.0f, 500.0f};
    input->OnBeginDrag(data);
    data.position = data.position + direction * 120.0f;
    input->OnDrag(data);
  }
  void Release() { input->OnEndDrag({}); }
  Engine::RigidBody& Body() { return *player->GetSceneObject().GetComponent<Engine::RigidBody>(); }
  // Places the runner instead of steering it there. A holder sits at height 1 and the runner at 0,
  // so {0, 1, 10} puts it at (0, 0, 10); the two frames let the overlap be noticed.
  void Enter(Vector3 holderAt) {
    player->GetTransform().SetPosition(holderAt - Vector3{0.0f, 1.0f, 0.0f});
    Frames(2);
  }
};

TEST_F(PlayerFixture, TheDragSetsTheHeadingAndFullSpeed) {
  struct Case {
    Engine::Vector2 drag;
    float yaw;
  };
  // Yaw is measured from +z towards +x: a drag up keeps 0 degrees, one to the right gives 90.
  const Case cases[] = {{{0.0f, 1.0f}, 0.0f}, {{1.0f, 0.0f}, 90.0f}, {{0.0f, -1.0f}, 180.0f}};
  level->Run();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    Drag(c.drag);
    // A single frame has to be enough, so neither the turn nor the speed may build up gradually.
    Frames(1);
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, c.yaw, 1e-3f);
    const Vector3 v = Body().Velocity();
    EXPECT_NEAR(std::hypot(v.x, v.z), config.PlayerSpeed(), 1e-3f);
    EXPECT_NEAR(v.x, c.drag.x * config.PlayerSpeed(), 1e-3f);
    EXPECT_NEAR(v.z, c.drag.y * config.PlayerSpeed(), 1e-3f);
    // Ends the gesture so that the next case opens a fresh one.
    Release();
  }
}

TEST_F(PlayerFixture, ReleasingStopsInTheNextStepAndNothingMovesBeforeTheStart) {
  Drag({0.0f, 1.0f});
  Frames(5);
  EXPECT_NEAR(player->GetTransform().Position().z, 0.0f, 1e-3f) << "not started yet";
  // No second drag is sent: the one held since before the start must take effect now.
  level->Run();
  Frames(5);
  EXPECT_GT(player->GetTransform().Position().z, 0.3f);
  Release();
  Frames(1);
  const Vector3 v = Body().Velocity();
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.z, 0.0f, 1e-6f);
}

TEST(PlayerInputThreshold, ADragCountsAsNoneBelowTheVectorEqualityLimit) {
  struct Case {
    Engine::Vector2 input;
    bool zero;
  };
  // The two middle cases close in on the limit from both sides: 9e-12 + 81e-12 = 9e-11 still
  // counts as zero, 1e-10 + 1e-12 = 1.01e-10 no longer does.
  const Case cases[] = {
      {{0.0f, 0.0f}, true},
      {{3e-6f, 9e-6f}, true},   // squared length 9e-11
      {{1e-5f, 1e-6f}, false},  // squared length 1.01e-10
      {{0.0f, 1.0f}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Units::Player::IsZeroInput(c.input), c.zero) << c.input.x << ", " << c.input.y;
}

TEST_F(PlayerFixture, APlatformCountsAndPaysOnceWhenItsBarricadeIsBehind) {
  // The holder the race starts in: nothing is passed by standing there.
  Enter({0.0f, 1.0f, 10.0f});
  EXPECT_EQ(levelData.CompletedPlatformsCount, 0);
  EXPECT_EQ(levelData.EarnedMoney, 0);
  // Arriving on the next platform passes the first, once however often it is entered.
  Enter({0.0f, 1.0f, -10.0f});
  // Steps out of the holder for two frames, so that the next Enter is a real second arrival and
  // not a continued stay.
  player->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  Frames(2);
  Enter({0.0f, 1.0f, -10.0f});
  EXPECT_EQ(levelData.CompletedPlatformsCount, 1);
  EXPECT_EQ(levelData.EarnedMoney, config.MoneyPerPlatform());
  // Three entries were made, but the second holder is handled once, which leaves two.
  EXPECT_EQ(player->HandledHoldersCount(), 2u);
  // Over the finish line is past the last one; a rival's finish passes nothing of the player's.
  level->OnSomeUnitFinished(player);
  EXPECT_EQ(levelData.CompletedPlatformsCount, 2);
  EXPECT_EQ(levelData.EarnedMoney, 2 * config.MoneyPerPlatform());
}

TEST_F(PlayerFixture, EnteringAPlatformShowsItsItemsOfTheRunnersColourAndHidesThoseOfTheLast) {
  EXPECT_FALSE(redOnFirst->GetSceneObject().ActiveSelf()) << "every item starts hidden";
  Enter({0.0f, 1.0f, 10.0f});
  EXPECT_TRUE(redOnFirst->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(blueOnFirst->GetSceneObject().ActiveSelf());
  Seconds(0.3);
  EXPECT_TRUE(redOnFirst->IsAvailable());
  Enter({0.0f, 1.0f, -10.0f});
  EXPECT_TRUE(redOnSecond->GetSceneObject().ActiveSelf());
  // Availability ends at once on leaving, while the object stays active until its shrinking is
  // over, hence the wait before the next check.
  EXPECT_FALSE(redOnFirst->IsAvailable());
  Seconds(0.3);
  EXPECT_FALSE(redOnFirst->GetSceneObject().ActiveSelf()) << "shrunk away";
  EXPECT_EQ(levelData.CompletedPlatformsCount, 1);
}

TEST_F(PlayerFixture, EatingItsColourRaisesTheWeightAndOthersChangeNothing) {
  Enter({0.0f, 1.0f, 10.0f});
  Seconds(0.3);
  // Entering showed the red item alone, so the blue one is spawned by hand to have something of
  // another colour to touch.
  blueOnFirst->Spawn();
  Seconds(0.3);
  // The red item lies just one unit away, so the zero weight below also needs it to be out of
  // reach from here.
  player->GetTransform().SetPosition({9.0f, 0.0f, 8.0f});
  Frames(2);
  EXPECT_EQ(player->Weight(), 0.0f);
  EXPECT_TRUE(blueOnFirst->IsAvailable());
  player->GetTransform().SetPosition({8.0f, 0.0f, 8.0f});
  Frames(2);
  EXPECT_FLOAT_EQ(player->Weight(), config.GrowItemAdditiveWeight());
  EXPECT_FALSE(redOnFirst->IsAvailable());
}

TEST_F(PlayerFixture, AFullRunnerEatsNothingAndAnAlmostFullOneIsHeldAtOne) {
  Enter({0.0f, 1.0f, 10.0f});
  Seconds(0.3);
  player->SetWeight(1.0f);
  player->GetTransform().SetPosition({8.0f, 0.0f, 8.0f});
  Frames(2);
  EXPECT_TRUE(redOnFirst->IsAvailable());
  // Moves off the item so that the return at 0.9 is a new contact. The added weight must be at
  // least 0.1 for that return to end at exactly 1.
  player->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  Frames(2);
  player->SetWeight(0.9f);
  player->GetTransform().SetPosition({8.0f, 0.0f, 8.0f});
  Frames(2);
  EXPECT_EQ(player->Weight(), 1.0f);
  EXPECT_TRUE(redOnFirst->IsFlying());
}

TEST_F(PlayerFixture, TheVictoryRunGoesOnAlongTheTrackAndTheDragOnlyDriftsIt) {
  level->Run();
  player->SetState(Units::UnitState::VictoryRun);
  Body().SetIsKinematic(true);  // moved by its transform alone
  const Vector3 start = player->GetTransform().Position();
  Frames(10);
  EXPECT_NEAR(player->GetTransform().Position().z - start.z, 10 * Step * config.PlayerSpeed(), 1e-3f);
  EXPECT_NEAR(player->GetTransform().Position().x, start.x, 1e-5f) << "no drag: straight on";
  Drag({1.0f, 0.0f});
  const Vector3 from = player->GetTransform().Position();
  Frames(10);
  const Vector3 moved = player->GetTransform().Position() - from;
  // Pulled sideways, the run goes diagonally at unchanged speed, so x and z each get 1/√2, about
  // 0.71, of the straight distance.
  const float expected = 10 * Step * config.PlayerSpeed() / std::sqrt(2.0f);
  EXPECT_NEAR(moved.x, expected, 1e-3f);
  EXPECT_NEAR(moved.z, expected, 1e-3f);
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 45.0f, 1e-3f) << "the body turns at most 45 degrees";
}

TEST_F(PlayerFixture, AfterARivalsFinishThePlayerNoLongerSteers) {
  level->Run();
  // A null unit stands for a finisher that is not the player.
  level->OnSomeUnitFinished(nullptr);
  Drag({0.0f, 1.0f});
  Frames(5);
  EXPECT_NEAR(player->GetTransform().Position().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Tolvane::Testing
