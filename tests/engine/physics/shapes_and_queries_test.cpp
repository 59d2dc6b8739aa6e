// Collider shapes as rays see them (sizes, scale, capsule axes), ray queries, and the layer matrix.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace Engine::PhysicsTesting {
namespace {

// How far a shape centred on the origin reaches along +X, +Y and +Z, measured by rays from outside.
Vector3 Reach(PhysicsWorld& physics) {
  Vector3 reach;
  // The start must lie outside every shape measured, and nothing else may stand on the axes, since
  // the first thing hit is taken for the shape.
  const float from = 10.0f;
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 origin;
    (axis == 0 ? origin.x : axis == 1 ? origin.y : origin.z) = from;
    // The direction is 10 long and need not be a unit vector; the length of 20 carries the ray
    // through the origin and out the other side.
    const auto hit = physics.Raycast(origin, -origin, 20.0f);
    // A box face at 0.5 is hit after 9.5, which gives 10 - 9.5 = 0.5. A miss gives -1, which
    // matches no expected reach, so a missing shape fails the test.
    const float r = hit ? from - hit->distance : -1.0f;
    (axis == 0 ? reach.x : axis == 1 ? reach.y : reach.z) = r;
  }
  return reach;
}

// Bullet's rays against rounded shapes stop within a few millimetres of the surface.
void ExpectReach(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 5e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 5e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 5e-3f) << what;
}

TEST_F(PhysicsTest, CapsuleAxisSwitchesAtRunTime) {
  SceneObject& unit = Object("unit", {0, 0, 0});
  auto& capsule = unit.AddComponent<CapsuleCollider>(0.5f, 3.0f);
  // Kinematic, so the capsule stays centred on the origin while frames run; a dynamic one would
  // fall away from the rays.
  unit.AddComponent<RigidBody>().SetIsKinematic(true);
  struct Case {
    CapsuleAxis axis;
    Vector3 reach;
  };
  // The height of 3 includes the round ends, so the reach is 1.5 along the axis and the radius of
  // 0.5 across it. Y comes twice to check that the capsule can also be switched back.
  const Case cases[] = {
      {CapsuleAxis::Y, {0.5f, 1.5f, 0.5f}},
      {CapsuleAxis::Z, {0.5f, 0.5f, 1.5f}},
      {CapsuleAxis::X, {1.5f, 0.5f, 0.5f}},
      {CapsuleAxis::Y, {0.5f, 1.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    capsule.SetDirection(c.axis);
    Run(1);
    ExpectReach(Reach(physics()), c.reach, "axis " + std::to_string(static_cast<int>(c.axis)));
  }
}

TEST_F(PhysicsTest, SwimmingRunnerRestsOnItsSide) {
  // A runner whose capsule lies along its forward axis rests with the axis a radius above the floor.
  Floor();
  SceneObject& unit = Unit("unit", {0, 0, 0}, Kind::Dynamic);
  auto& capsule = *unit.GetComponent<CapsuleCollider>();
  // Unit() sets the centre 1 m up so that the origin is at the feet. With the centre on the
  // origin, the object's height is that of the capsule's middle: 1 m when upright.
  capsule.SetCenter({0, 0, 0});
  unit.GetTransform().SetPosition({0, 1, 0});
  Run(50);
  EXPECT_NEAR(unit.GetTransform().Position().y, 1.0f, 0.02f);
  // The lowest point rises from 1 m below the middle to 0.5 m below it, so the runner hangs in the
  // air and must start falling from rest.
  capsule.SetDirection(CapsuleAxis::Z);
  Run(50);
  EXPECT_NEAR(unit.GetTransform().Position().y, 0.5f, 0.02f);
  // At a height of 0.5 the upright capsule reaches 0.5 m below the floor's top face, and the
  // contact has to lift it out.
  capsule.SetDirection(CapsuleAxis::Y);
  Run(25);  // pushed back up out of the floor over a few steps
  EXPECT_NEAR(unit.GetTransform().Position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, ShapesTakeTheirSizeCentreAndScale) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> make;
    Vector3 scale;
    Vector3 reach;
  };
  // The reach is half the scaled size, plus the centre's offset. The scaled capsule is 2 * 2 = 4
  // long, so 2 along Y, and its radius is 0.5 times the larger of 2 and 1, so 1 on both X and Z,
  // although Z itself is not scaled.
  const std::vector<Case> cases = {
      {"box",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>(Vector3{1, 2, 4});
       },
       {1, 1, 1},
       {0.5f, 1, 2}},
      {"scaled box",
       [](SceneObject& o) {
         // The sides become 2, 1 and 4, and the reach is half of each.
         o.AddComponent<BoxCollider>(Vector3{1, 2, 4});
       },
       {2, 0.5f, 1},
       {1, 0.5f, 2}},
      {"sphere",
       [](SceneObject& o) { o.AddComponent<SphereCollider>(0.75f); },
       {1, 1, 1},
       {0.75f, 0.75f, 0.75f}},
      // A sphere stays round under uneven scale and takes the largest factor.
      {"scaled sphere",
       [](SceneObject& o) { o.AddComponent<SphereCollider>(0.5f); },
       {1, 3, 2},
       {1.5f, 1.5f, 1.5f}},
      // A capsule's length follows its axis, its radius the larger of the others.
      {"scaled capsule",
       [](SceneObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 2.0f); },
       {2, 2, 1},
       {1, 2, 1}},
      {"centred box",
       [](SceneObject& o) {
         // The centre is scaled too: 0.5 * 2 = 1, plus half the doubled height, 1, puts the top at
         // 2. An unscaled centre would give 1.5.
         o.AddComponent<BoxCollider>(Vector3{1, 1, 1}).SetCenter({0, 0.5f, 0});
       },
       {1, 2, 1},
       {0.5f, 2, 0.5f}},
  };
  for (const Case& c : cases) {
    SceneObject& o = Object("shape", {0, 0, 0});
    // Here the scale is there before the collider is made; the next test changes it afterwards.
    o.GetTransform().SetLocalScale(c.scale);
    c.make(o);
    Run(1);
    ExpectReach(Reach(physics()), c.reach, c.what);
    // A larger shape left at the origin would be hit before the next case's smaller one.
    world.Destroy(o);
    Run(1);
  }
}

TEST_F(PhysicsTest, ScalingAStaticColliderAtRunTimeResizesIt) {
  SceneObject& o = Object("box", {0, 0, 0});
  o.AddComponent<BoxCollider>();
  Run(1);
  ExpectReach(Reach(physics()), {0.5f, 0.5f, 0.5f}, "before");
  // No frame runs between this and the rays, so the query itself has to take up the new scale: 4 *
  // 0.5 = 2.
  o.GetTransform().SetLocalScale({4, 1, 1});
  ExpectReach(Reach(physics()), {2, 0.5f, 0.5f}, "after, before any step");
}

// ---------------------------------------------------------------- ray queries

struct RaycastTest : PhysicsTest {
  // Along +Z from the origin: a solid box at z = 5 (layer 1), a trigger at z = 3 (layer 2) and a
  // dynamic ball at z = 8 (layer 0).
  SceneObject& near = Object("near trigger", {0, 0, 3});
  SceneObject& middle = Object("middle box", {0, 0, 5});
  SceneObject& far = Ball("far ball", {0, 0, 8}, Kind::Dynamic);
  // The members above are made first, so the objects exist by the time they get their colliders.
  // No frame is run here, and most tests cast their rays straight away.
  RaycastTest() {
    auto& trigger = near.AddComponent<BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetLayer(2);
    // Neither this box nor the trigger has a rigid body, so a hit on them reports none.
    middle.AddComponent<BoxCollider>().SetLayer(1);
  }
  std::string Hit(std::uint32_t mask = PhysicsWorld::AllLayers, bool triggers = true, float distance = 100) {
    const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, distance, mask, triggers);
    return hit ? hit->collider->Name() : "nothing";
  }
};

TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
  // The distance is measured in metres and not in lengths of the direction: the trigger's near
  // face is at 3 - 0.5 = 2.5, where counting in steps of 2 would give 1.25.
  const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 2}, 100);  // the direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), "near trigger");
  EXPECT_EQ(hit->rigidBody, nullptr);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  // From the far side the ball comes first. Its surface is at 8 + 0.5, so the distance is 20 - 8.5
  // = 11.5.
  const auto ball = physics().Raycast({0, 0, 20}, {0, 0, -1}, 100);
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->rigidBody, far.GetComponent<RigidBody>());
  EXPECT_NEAR(ball->distance, 11.5f, 1e-3f);
}

TEST_F(RaycastTest, MasksTriggersDistanceAndSwitchedOffColliders) {
  struct Case {
    const char* what;
    std::uint32_t mask;
    bool triggers;
    float distance;
    const char* expected;
  };
  // Bit n of the mask stands for layer n. The near surfaces lie at 2.5, 4.5 and 7.5, so a length
  // of 2.4 stops short of the trigger and 4.6 just gets to the box.
  const Case cases[] = {
      {"everything", PhysicsWorld::AllLayers, true, 100, "near trigger"},
      {"without triggers", PhysicsWorld::AllLayers, false, 100, "middle box"},
      {"trigger's layer masked out", ~(1u << 2), true, 100, "middle box"},
      {"only layer 0", 1u << 0, true, 100, "far ball"},
      {"only layer 2", 1u << 2, true, 100, "near trigger"},
      {"no layers", 0, true, 100, "nothing"},
      {"too short", PhysicsWorld::AllLayers, true, 2.4f, "nothing"},
      {"just long enough", ~(1u << 2), true, 4.6f, "middle box"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hit(c.mask, c.triggers, c.distance), c.expected) << c.what;

  // From here on each change stays in force and uncovers the next object behind. Disabling and
  // deactivating must show at once, while the destroyed ball is given a frame.
  near.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(Hit(), "middle box") << "trigger disabled";
  middle.SetActive(false);
  EXPECT_EQ(Hit(), "far ball") << "box inactive";
  world.Destroy(far);
  Run(1);
  EXPECT_EQ(Hit(), "nothing") << "ball destroyed";
}

TEST_F(RaycastTest, SeesObjectsWhereTheGameJustPutThem) {
  Run(1);
  // Its near face is now at 1.0, in front of the trigger's 2.5. The ball then goes in front of
  // both with its surface at 0.4, and no frame runs between a move and its ray.
  middle.GetTransform().SetPosition({0, 0, 1.5f});
  EXPECT_EQ(Hit(), "middle box");
  far.GetTransform().SetPosition({0, 0, 0.9f});
  EXPECT_EQ(Hit(), "far ball");
}

// Still colliders are not looked at again until something above them moves: a parent moved, turned,
// scaled or changed, or a centre set, must still bring the collider along.
TEST_F(RaycastTest, StillCollidersFollowEveryChangeAboveThem) {
  // Two levels of parents, so that a change has to reach the box from its grandparent as well as
  // from its parent.
  SceneObject& holder = Object("holder", {0, 0, 0});
  SceneObject& inner = scene().CreateObject("inner", &holder);
  middle.GetTransform().SetParent(&inner.GetTransform());
  Run(3);
  // The mask leaves only the box on layer 1, so the trigger and the ball cannot stand in for it in
  // any of these checks.
  EXPECT_EQ(Hit(1u << 1), "middle box");
  holder.GetTransform().SetPosition({0, 4, 0});  // off the ray
  Run(1);
  EXPECT_EQ(Hit(1u << 1), "nothing");
  // Moving back alone would put the box on the ray again, so the miss after this frame can only
  // come from the turn.
  holder.GetTransform().SetPosition({0, 0, 0});
  inner.GetTransform().SetLocalEulerAngles({0, 90, 0});  // z = 5 turns to x = 5
  Run(1);
  EXPECT_EQ(Hit(1u << 1), "nothing");
  inner.GetTransform().SetLocalEulerAngles({0, 0, 0});
  // The turn is undone in the same frame, and the box now spans y from 2.5 to 3.5, above the ray.
  middle.GetComponent<BoxCollider>()->SetCenter({0, 3, 0});
  Run(1);
  EXPECT_EQ(Hit(1u << 1), "nothing");
  middle.GetComponent<BoxCollider>()->SetCenter({0, 0, 0});
  SceneObject& elsewhere = Object("elsewhere", {0, -6, 0});
  // With false the local pose is kept, so the box goes down to y = -6 with its new parent. Keeping
  // the world pose would have left it on the ray.
  inner.GetTransform().SetParent(&elsewhere.GetTransform(), false);
  Run(1);
  EXPECT_EQ(Hit(1u << 1), "nothing");
  inner.GetTransform().SetParent(&holder.GetTransform(), false);
  Run(1);
  // The box is found again at z = 5, which shows that the misses came from where it was and not
  // from a lost collider.
  EXPECT_EQ(Hit(1u << 1), "middle box");
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
  // A zero vector has no direction and cannot be normalised.
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, Vector3::Zero(), 100));
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, -5));
  // NaN compares false with everything, so a test for a length of zero or less would not catch it.
  // An infinite length, below, is a valid one.
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
  EXPECT_EQ(Hit(PhysicsWorld::AllLayers, true, std::numeric_limits<float>::infinity()), "near trigger");
}

// ---------------------------------------------------------------- layers

TEST_F(PhysicsTest, LayersThatDoNotMeetPassThroughEachOther) {
  Floor().GetComponent<Collider>()->SetLayer(3);
  SceneObject& ghost = Ball("ghost", {0, 2, 0}, Kind::Dynamic);
  ghost.GetComponent<Collider>()->SetLayer(4);
  ghost.GetComponent<RigidBody>()->SetUseGravity(true);
  // The control: on layer 0 it still meets the floor's layer 3. It starts 3 m to the side, so the
  // balls do not touch.
  SceneObject& solid = Ball("solid", {3, 2, 0}, Kind::Dynamic);
  solid.GetComponent<RigidBody>()->SetUseGravity(true);
  SceneObject& gate = Object("gate", {0, -3, 0});
  auto& trigger = gate.AddComponent<BoxCollider>(Vector3{2, 1, 2});
  trigger.SetIsTrigger(true);
  trigger.SetLayer(3);
  // Set as (4, 3) and read back as (3, 4): the order of the two layers must not matter.
  physics().SetLayerCollision(4, 3, false);
  EXPECT_FALSE(physics().GetLayerCollision(3, 4));
  EXPECT_TRUE(physics().GetLayerCollision(4, 4));
  // In 1.2 s the ghost falls about 7 m, from 2 to about -5. That takes it past the gate, which
  // spans -3.5 to -2.5.
  Run(60);
  EXPECT_LT(ghost.GetTransform().Position().y, -4.0f);  // through the floor and the gate
  EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_EQ(Count("ghost hit floor"), 0);
  EXPECT_EQ(Count("ghost entered gate"), 0);
  EXPECT_EQ(Count("solid hit floor"), 1);
  // Layers run from 0 to 31, one for each bit of a ray's mask, so 32 and -1 are both just outside.
  EXPECT_THROW(physics().SetLayerCollision(0, 32, true), std::out_of_range);
  EXPECT_THROW(trigger.SetLayer(-1), std::out_of_range);
}

TEST_F(PhysicsTest, ChangingTheMatrixAppliesToPairsAlreadyResting) {
  Floor().GetComponent<Collider>()->SetLayer(1);
  SceneObject& ball = Ball("ball", {0, 0.5f, 0}, Kind::Dynamic);
  ball.GetComponent<RigidBody>()->SetUseGravity(true);
  Run(100);  // asleep on the floor
  // The ball must lose a contact it already has and also wake up; asleep, it would hang in place
  // with nothing under it. In 0.6 s it then falls about 1.8 m.
  physics().SetLayerCollision(0, 1, false);
  Run(30);
  EXPECT_LT(ball.GetTransform().Position().y, -0.5f);
}

}  // namespace
}  // namespace Engine::PhysicsTesting
