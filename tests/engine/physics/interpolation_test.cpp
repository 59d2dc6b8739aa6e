// The poses bodies are drawn at between physics steps, while the game goes on seeing step poses.
#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/vector_expectations.h"

namespace Engine::PhysicsTesting {
namespace {

struct Interpolation : PhysicsTest {
  // A ball moving along +x at 5 m/s: 0.1 m a step.
  RigidBody& MovingBall(Kind kind = Kind::Dynamic) {
    SceneObject& ball = Ball("ball", {0, 1, 0}, kind);
    ball.AddComponent<Driver>(Vector3{5, 0, 0});
    return *ball.GetComponent<RigidBody>();
  }
  float X(const RigidBody& body) const { return body.GetTransform().Position().x; }
};

TEST_F(Interpolation, TheFrameTimeLeftOverFromTheStepsIsTheBlend) {
  struct Case {
    float frameTime;
    float fraction;
  };
  // After a frame of 0.03 s half a step is left over; 0.05 s more gives two steps and 0.01 s
  // again; one of 0.5 s is more than the steps a frame may take, and the rest is dropped.
  const Case cases[] = {{0.03f, 0.5f}, {0.005f, 0.75f}, {0.005f, 0.0f}, {0.05f, 0.5f}, {0.5f, 0.0f}};
  for (const Case& c : cases) {
    world.RunFrame(c.frameTime);
    EXPECT_NEAR(world.GetTime().StepFraction(), c.fraction, 1e-4f) << c.frameTime;
  }
}

TEST_F(Interpolation, AMovingBodyIsDrawnBetweenItsLastTwoStepPoses) {
  RigidBody& body = MovingBall();
  Run(3);
  const float before = X(body);
  world.RunFrame(0.03f);  // one step, and half of the next one's time
  const float after = X(body);
  ASSERT_NEAR(after - before, 0.1f, 1e-3f) << "the game sees the step pose";
  for (float fraction : {0.0f, 0.25f, 0.5f, 1.0f}) {
    const auto pose = body.InterpolatedPose(fraction);
    ASSERT_TRUE(pose) << fraction;
    ExpectNear(pose->position, {before + (after - before) * fraction, 1, 0});
  }
  // A frame without a step goes on blending between the same two poses.
  world.RunFrame(0.005f);
  EXPECT_EQ(X(body), after);
  ExpectNear(body.InterpolatedPose(world.GetTime().StepFraction())->position,
             {before + (after - before) * 0.75f, 1, 0});
}

TEST_F(Interpolation, ATeleportIsDrawnWhereItLandsAndBlendsOnlyFromThere) {
  RigidBody& body = MovingBall();
  Run(3);
  body.GetTransform().SetPosition({20, 1, 0});
  EXPECT_FALSE(body.InterpolatedPose(0.5f)) << "drawn where the game put it, not on the way there";
  Run(1);
  const auto pose = body.InterpolatedPose(0.0f);
  ASSERT_TRUE(pose);
  ExpectNear(pose->position, {20, 1, 0});
  ExpectNear(body.InterpolatedPose(1.0f)->position, {20.1f, 1, 0}, 1e-3f);
}

TEST_F(Interpolation, BodiesTheStepDidNotMoveAreDrawnAsTheyAre) {
  RigidBody& kinematic = MovingBall(Kind::Kinematic);
  Floor();
  RigidBody& resting = *Unit("resting", {0, 0, 5}, Kind::Dynamic).GetComponent<RigidBody>();
  Run(200);
  ASSERT_TRUE(resting.IsSleeping());
  EXPECT_FALSE(kinematic.InterpolatedPose(0.5f)) << "the game moves it";
  EXPECT_FALSE(resting.InterpolatedPose(0.5f)) << "asleep";
}

}  // namespace
}  // namespace Engine::PhysicsTesting
