// The bricks of a broken wall on a long level: what they cost the simulation standing, at the
// punch and once they have landed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/track/wall_destroy_effect.h"
#include "game/units/base_unit.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

constexpr int LONG_LEVEL = 12;  // twenty broken walls along its track

struct BrokenWallsRace : GameFixture {
  void SetUp() override {
    GameFixture::SetUp();
    Data().Level = LONG_LEVEL;
    Tap("StartButton");
    Seconds(1.0);  // the pool of spilled items has been filled and put away
  }
  const Engine::PhysicsWorld::StepCounts& LastStep() { return world.Get<Engine::PhysicsWorld>().LastStep(); }
};

TEST_F(BrokenWallsRace, StandingBricksCostNothingUntilThePunchAndLeaveOnceLanded) {
  const auto walls = world.FindAll<Track::WallDestroyEffect>();
  ASSERT_GE(walls.size(), 2u);
  const auto& bricks = walls[0]->GetContent().parts;
  const int perWall = static_cast<int>(bricks.size());
  ASSERT_GT(perWall, 0);
  const int runners = static_cast<int>(world.FindAll<Units::BaseUnit>().size());

  // Only the runners are bodies; no brick rests in a pair with the trigger it stands in.
  EXPECT_EQ(LastStep().bodies, runners);
  EXPECT_LT(LastStep().touching, perWall);
  EXPECT_LT(LastStep().carried, perWall);

  std::vector<float> before;
  for (const auto& brick : bricks) before.push_back(brick->GetTransform().Position().z);
  walls[0]->Explode();
  Frames(1);
  EXPECT_EQ(LastStep().bodies, runners + perWall) << "that wall's bricks alone fly";
  EXPECT_GE(LastStep().awakeBodies, perWall);
  Seconds(0.3);
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    EXPECT_FALSE(bricks[i]->IsKinematic());
    EXPECT_GT(bricks[i]->GetTransform().Position().z, before[i] + 0.3f) << "brick " << i << " flies forward";
  }
  // Landed or put away by the flight limit, none is simulated any longer.
  Seconds(7.0);
  for (std::size_t i = 0; i < bricks.size(); ++i)
    EXPECT_FALSE(bricks[i]->IsActiveAndEnabled()) << "brick " << i;
  EXPECT_LT(LastStep().bodies, runners + perWall);
}

}  // namespace
}  // namespace Tolvane::Testing
