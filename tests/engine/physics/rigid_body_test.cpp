// Rigid-body motion: resting, impulses, freezing, and the game moving bodies by their transforms.
#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace Engine::PhysicsTesting {
namespace {

// Each test builds a small scene with the fixture's helpers, advances it with Run, which counts
// physics steps of 0.02 s, and then reads positions back from transforms, velocities from the
// body, and contacts from the log as phrases such as "unit hit floor". Checks made without a Run
// in between expect a setter or an impulse to show at once, the others expect it after stepping.
// Exact comparisons stand where nothing may move at all, tolerances where the solver or rounding
// has a say. Tests that loop over cases destroy their object and step once before the next.
TEST_F(PhysicsTest, CapsuleLandsAndRestsOnABox) {
  Floor();
  SceneObject& unit = Unit("unit", {0, 3, 0}, Kind::Dynamic);
  RigidBody& body = *unit.GetComponent<RigidBody>();
  // Falling 3 units takes about 0.78 s, or 39 steps. The 150 steps make 3 s, so the body has over
  // 2 s to settle before its speed and contact count are read.
  Run(150);
  EXPECT_NEAR(unit.GetTransform().Position().y, 0.0f, 0.02f);  // the feet on the floor
  EXPECT_NEAR(unit.GetTransform().Position().x, 0.0f, 1e-3f);
  EXPECT_LT(body.Velocity().Magnitude(), 0.05f);
  // Resting is one contact, not a flicker of them.
  EXPECT_EQ(Count("unit hit floor"), 1);
  EXPECT_EQ(Count("floor hit unit"), 1);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMass) {
  struct Case {
    Vector3 impulse;
    float mass;
    bool wasKinematic;  // handed to physics just before the push, as a spilled item is
  };
  const std::vector<Case> cases = {
      {{1, 0, 0}, 1, false},         {{0, 3, 0}, 0.5f, false}, {{-2, 4, 6}, 4, false},
      {{0, 0, -0.1f}, 0.02f, false}, {{10, 0, 0}, 80, false},  {{-2, 4, 6}, 4, true},
  };
  for (const Case& c : cases) {
    SceneObject& ball = Ball("ball", {0, 0, 0}, c.wasKinematic ? Kind::Kinematic : Kind::Dynamic);
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.SetMass(c.mass);
    Vector3 start{1, 1, 1};
    if (c.wasKinematic) {
      Run(2);
      // The push follows the switch with no step in between, so the body must be dynamic at once,
      // with the mass it was given while still kinematic. It was never given a velocity, so it
      // starts from zero.
      body.SetIsKinematic(false);
      start = Vector3::Zero();
    } else {
      body.SetVelocity(start);
    }
    body.AddImpulse(c.impulse);
    // For the impulse (-2, 4, 6) on mass 4 the change is (-0.5, 1, 1.5). The dynamic case ends at
    // (0.5, 2, 2.5), the formerly kinematic one at the change itself.
    const Vector3 expected = start + c.impulse / c.mass;
    // Zero frames reads the velocity straight after the push, before any step could apply it.
    for (int frames : {0, 1}) {
      Run(frames);  // and it keeps that velocity through a step, with nothing else acting
      const Vector3 v = body.Velocity();
      EXPECT_NEAR(v.x, expected.x, 1e-4f) << "mass " << c.mass << " after " << frames;
      EXPECT_NEAR(v.y, expected.y, 1e-4f) << "mass " << c.mass << " after " << frames;
      EXPECT_NEAR(v.z, expected.z, 1e-4f) << "mass " << c.mass << " after " << frames;
    }
    // The next case places its ball at the same origin, so this one must be gone first or the two
    // would overlap and push each other apart. The body reference is not to be used past this
    // point.
    world.Destroy(ball);
    Run(1);
  }
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForces) {
  SceneObject& ball = Ball("ball", {0, 0, 0}, Kind::Kinematic);
  RigidBody& body = *ball.GetComponent<RigidBody>();
  body.AddImpulse({5, 0, 0});
  body.AddForce({0, 100, 0});
  Run(5);
  EXPECT_EQ(ball.GetTransform().Position(), Vector3::Zero());
  EXPECT_EQ(body.Velocity(), Vector3::Zero());
}

TEST_F(PhysicsTest, ForceModesScaleWithMassAsDocumented) {
  SceneObject& ball = Ball("ball", {0, 0, 0}, Kind::Dynamic);
  RigidBody& body = *ball.GetComponent<RigidBody>();
  body.SetMass(2);
  // The mass of 2 must not matter here: the z velocity becomes 4, where an impulse of 4 would give
  // 2.
  body.AddForce({0, 0, 4}, ForceMode::VelocityChange);
  EXPECT_NEAR(body.Velocity().z, 4.0f, 1e-5f);
  body.AddForce({10, 0, 0}, ForceMode::Force);  // 10 N on 2 kg for one 0.02 s step
  // Acceleration leaves mass out: 5 * 0.02 = 0.1. Divided by the mass it would come to 0.05.
  body.AddForce({0, 5, 0}, ForceMode::Acceleration);
  Run(1);
  EXPECT_NEAR(body.Velocity().x, 0.1f, 1e-4f);
  EXPECT_NEAR(body.Velocity().y, 0.1f, 1e-4f);
  // Forces last one step only.
  Run(1);
  // A force still acting in the second step would have brought this to 0.2.
  EXPECT_NEAR(body.Velocity().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, FrozenAxesHoldUnderImpulses) {
  struct Case {
    const char* axis;
    RigidBodyConstraints freeze;
    Vector3 impulse;        // along the frozen axis and one free one
    Vector3 torqueImpulse;  // about the frozen axis and one free one
    int frozenAxis;         // 0..2 for x, y, z
    bool rotation;
  };
  const std::vector<Case> cases = {
      {"position x", RigidBodyConstraints::FreezePositionX, {3, 1, 0}, {}, 0, false},
      {"position y", RigidBodyConstraints::FreezePositionY, {0, 3, 1}, {}, 1, false},
      {"position z", RigidBodyConstraints::FreezePositionZ, {1, 0, 3}, {}, 2, false},
      {"rotation x", RigidBodyConstraints::FreezeRotationX, {}, {0.3f, 0.1f, 0}, 0, true},
      {"rotation y", RigidBodyConstraints::FreezeRotationY, {}, {0, 0.3f, 0.1f}, 1, true},
      {"rotation z", RigidBodyConstraints::FreezeRotationZ, {}, {0.1f, 0, 0.3f}, 2, true},
  };
  auto component = [](Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  for (const Case& c : cases) {
    SceneObject& box = Object("box", {0, 0, 0});
    box.AddComponent<BoxCollider>();
    RigidBody& body = box.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetConstraints(c.freeze);
    // The constraint is set and one step taken before the push, so the impulses meet a body
    // already simulated with its axis frozen.
    Run(1);
    body.AddImpulse(c.impulse);
    body.AddTorque(c.torqueImpulse, ForceMode::Impulse);
    Run(10);
    const Transform& t = box.GetTransform();
    if (c.rotation) {
      EXPECT_EQ(component(body.AngularVelocity(), c.frozenAxis), 0.0f) << c.axis;
      EXPECT_GT(body.AngularVelocity().Magnitude(), 0.0f) << c.axis;  // the free axis did turn
      // It turned about the free axis it was pushed about and about nothing else.
      const int pushed = (c.frozenAxis + 1) % 3;
      // The rotation rows put their free torque on the axis after the frozen one, wrapping round:
      // with z frozen, (2 + 1) % 3 = 0, which is the 0.1 about x. A new row has to keep that
      // order.
      Vector3 axis;
      (pushed == 0 ? axis.x : pushed == 1 ? axis.y : axis.z) = 1;
      // A rotation about an axis leaves that axis where it was, so the dot product stays 1. A box
      // that never turned would pass this as well, which is why the next check asks for a real
      // angle.
      EXPECT_NEAR(Vector3::Dot(t.Rotation() * axis, axis), 1.0f, 1e-4f) << c.axis;
      EXPECT_GT(Quaternion::Angle(t.Rotation(), Quaternion::Identity()), 1.0f) << c.axis;
    } else {
      EXPECT_EQ(component(body.Velocity(), c.frozenAxis), 0.0f) << c.axis;
      EXPECT_EQ(component(t.Position(), c.frozenAxis), 0.0f) << c.axis;
      EXPECT_GT(t.Position().Magnitude(), 0.1f) << c.axis;  // the free axis did move
    }
    world.Destroy(box);
    Run(1);
  }
}

TEST_F(PhysicsTest, FreezingStopsMotionAlreadyUnderWay) {
  SceneObject& ball = Ball("ball", {0, 0, 0}, Kind::Dynamic);
  RigidBody& body = *ball.GetComponent<RigidBody>();
  body.SetVelocity({1, 2, 3});
  body.SetConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation);
  // No step has run, so the constraint itself must clear the y velocity and leave x and z alone.
  // Below, a velocity set later along the frozen axis is dropped in the same way.
  EXPECT_EQ(body.Velocity(), (Vector3{1, 0, 3}));
  body.SetVelocity({0, 5, 0});
  EXPECT_EQ(body.Velocity(), Vector3::Zero());
}

TEST_F(PhysicsTest, GravityAndItsSwitch) {
  SceneObject& falling = Ball("falling", {0, 10, 0}, Kind::Dynamic);
  falling.GetComponent<RigidBody>()->SetUseGravity(true);
  SceneObject& floating = Ball("floating", {5, 10, 0}, Kind::Dynamic);
  Run(50);  // one second
  EXPECT_NEAR(falling.GetComponent<RigidBody>()->Velocity().y, -9.81f, 0.01f);
  // The exact fall is 4.905, but stepping adds some: updating velocity before position gives 9.81
  // * 0.02 * 0.02 * (1 + ... + 50), about 5.0. The tolerance of 0.15 covers that difference.
  EXPECT_NEAR(falling.GetTransform().Position().y, 10 - 0.5f * 9.81f, 0.15f);
  EXPECT_EQ(floating.GetTransform().Position().y, 10.0f);
}

TEST_F(PhysicsTest, TransformSetByTheGameMovesADynamicBody) {
  SceneObject& ball = Ball("ball", {0, 0, 0}, Kind::Dynamic);
  RigidBody& body = *ball.GetComponent<RigidBody>();
  body.SetVelocity({1, 0, 0});
  Run(10);
  EXPECT_NEAR(ball.GetTransform().Position().x, 0.2f, 1e-4f);
  ball.GetTransform().SetPosition({0, 5, 7});
  Run(10);
  // Taken from where the game put it, with its velocity kept.
  EXPECT_NEAR(ball.GetTransform().Position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(ball.GetTransform().Position().z, 7.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodyCarriedByAMovingParentFollowsIt) {
  // A runner attached to a moving barricade part, every axis frozen.
  SceneObject& carrier = scene().CreateObject("carrier");
  SceneObject& unit = Unit("unit", {0, 0, 0}, Kind::Dynamic);
  unit.GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::FreezeAll);
  unit.GetTransform().SetParent(&carrier.GetTransform());
  for (int i = 0; i < 20; ++i) {
    // Only the carrier is moved, 20 times 0.1 for 2.0 in all. The frozen body must neither hold
    // the unit back nor write its old position over the one inherited from the parent.
    carrier.GetTransform().Translate({0, 0, 0.1f}, Space::World);
    Run(1);
  }
  EXPECT_NEAR(unit.GetTransform().Position().z, 2.0f, 1e-4f);
  EXPECT_NEAR(unit.GetTransform().Position().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyMovedByTransformPushesDynamicOnes) {
  Floor();
  SceneObject& pusher = Object("pusher", {-2, 1, 0});
  // Centred at x = -2 and 1 wide, the box has its front face at -1.5, clear of the unit at the
  // start. Being 2 high around y = 1, it reaches down to the floor.
  pusher.AddComponent<BoxCollider>(Vector3{1, 2, 2});
  pusher.AddComponent<RigidBody>().SetIsKinematic(true);
  pusher.AddComponent<Driver>(Vector3{2, 0, 0});
  SceneObject& unit = Unit("unit", {0, 0, 0}, Kind::Dynamic);
  // The pusher covers 4 units in these 2 s, from -2 to 2, which puts its front face at 2.5.
  Run(100);
  EXPECT_NEAR(pusher.GetTransform().Position().x, 2.0f, 1e-3f);
  EXPECT_GT(unit.GetTransform().Position().x, 2.4f);  // ahead of the pusher's front face
  EXPECT_EQ(Count("unit hit pusher"), 1);
}

TEST_F(PhysicsTest, SwitchingKinematicTakesOverAndHandsBack) {
  Floor();
  SceneObject& unit = Unit("unit", {0, 2, 0}, Kind::Dynamic);
  RigidBody& body = *unit.GetComponent<RigidBody>();
  // After 0.2 s the unit has fallen only about 0.2 of its 2 units, so it is switched in mid-air
  // and while moving.
  Run(10);
  body.SetIsKinematic(true);
  const float heldAt = unit.GetTransform().Position().y;
  Run(20);
  EXPECT_EQ(unit.GetTransform().Position().y, heldAt);  // no gravity for a kinematic body
  body.SetIsKinematic(false);
  Run(100);
  EXPECT_NEAR(unit.GetTransform().Position().y, 0.0f, 0.02f);
}

TEST_F(PhysicsTest, BodyOnAParentMovesWithItsChildCollider) {
  Floor();
  SceneObject& root = Object("root", {0, 3, 0});
  SceneObject& part = scene().CreateObject("part", &root);
  part.AddComponent<ContactLog>(log);
  part.GetTransform().SetLocalPosition({0, 1, 0});
  part.AddComponent<SphereCollider>(0.5f);
  RigidBody& body = root.AddComponent<RigidBody>();
  // If the body could turn, the part might swing away from its place straight above the root, and
  // the two heights would no longer differ by 1.
  body.SetConstraints(RigidBodyConstraints::FreezeRotation);
  Run(100);
  EXPECT_EQ(part.GetComponent<Collider>()->AttachedRigidBody(), &body);
  EXPECT_NEAR(part.GetTransform().Position().y, 0.5f, 0.02f);
  // The root has no collider of its own, so it sinks below the floor until the part's sphere rests
  // on it: 0.5 - 1 = -0.5.
  EXPECT_NEAR(root.GetTransform().Position().y, -0.5f, 0.02f);
  // Both the collider's object and the body's hear of it.
  EXPECT_EQ(Count("part hit floor"), 1);
  EXPECT_EQ(Count("root hit floor"), 1);
  EXPECT_EQ(Count("floor hit part"), 1);
}

TEST_F(PhysicsTest, TwoSolidPartsAndATriggerOnOneBody) {
  // Feet and head spheres on a body; a trigger on it does not meet its own parts.
  Floor();
  SceneObject& root = Object("root", {0, 3, 0});
  root.AddComponent<SphereCollider>(0.5f);
  SceneObject& head = scene().CreateObject("head", &root);
  head.GetTransform().SetLocalPosition({0, 1, 0});
  head.AddComponent<SphereCollider>(0.5f);
  root.AddComponent<BoxCollider>(Vector3{2, 3, 2}).SetIsTrigger(true);
  root.AddComponent<RigidBody>().SetConstraints(RigidBodyConstraints::FreezeRotation);
  // The zone spans y from 0 to 0.5. At rest the lower sphere spans 0 to 1 and overlaps it, while
  // the head spans 1 to 2 and stays above.
  SceneObject& zone = Object("zone", {0, 0.25f, 0});
  zone.AddComponent<BoxCollider>(Vector3{4, 0.5f, 4}).SetIsTrigger(true);
  Run(100);
  EXPECT_NEAR(root.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_EQ(Count("root hit floor"), 1);
  EXPECT_EQ(Count("root entered floor"), 1);  // the body's trigger
  EXPECT_EQ(Count("root entered zone"), 2);   // its trigger and its lower sphere
  EXPECT_EQ(Count("root entered root"), 0);
  EXPECT_EQ(Count("head hit floor"), 0);
  // The head's top is at 1.5 + 0.5 = 2, and so is that of the body's trigger box, 0.5 + 1.5. The
  // head is a certain first hit only with triggers left out of the query.
  const auto up = physics().Raycast({0, 5, 0}, Vector3::Down(), 10, PhysicsWorld::AllLayers, false);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->collider, head.GetComponent<Collider>());
  EXPECT_EQ(up->rigidBody, root.GetComponent<RigidBody>());
}

// A collider moves with the nearest body above it, as bodies come and go there and as it moves to
// another parent; two bodies on one object count one at a time.
TEST_F(PhysicsTest, AColliderJoinsTheNearestBodyAboveItAsBodiesComeAndGo) {
  SceneObject& top = Object("top", {0, 0, 0});
  SceneObject& mid = scene().CreateObject("mid", &top);
  SceneObject& leaf = scene().CreateObject("leaf", &mid);
  const Collider& collider = leaf.AddComponent<BoxCollider>(Vector3{1, 1, 1});
  SceneObject& other = Object("other", {5, 0, 0});
  // Kinematic bodies stay put without gravity, so only the changes in the table alter which body
  // the collider belongs to.
  const auto kinematic = [](SceneObject& o) -> RigidBody& {
    RigidBody& body = o.AddComponent<RigidBody>();
    body.SetIsKinematic(true);
    return body;
  };
  RigidBody& onTop = kinematic(top);
  RigidBody& onOther = kinematic(other);
  // Both are still null when the table is built and are filled in by its changes. The expected
  // bodies are therefore functions capturing by reference, called after the change.
  RigidBody* onMid = nullptr;
  RigidBody* secondOnMid = nullptr;
  // The cases are steps of one sequence, each starting from the hierarchy the previous one left,
  // so they cannot be reordered or run alone.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<const RigidBody*()> expected;
  };
  const Case cases[] = {
      {"the body at the top", [] {}, [&] { return &onTop; }},
      {"a body added between", [&] { onMid = &kinematic(mid); }, [&] { return onMid; }},
      {"a second body there", [&] { secondOnMid = &kinematic(mid); }, [&] { return onMid; }},
      {"the first one switched off", [&] { onMid->SetEnabled(false); }, [&] { return secondOnMid; }},
      {"the second one switched off", [&] { secondOnMid->SetEnabled(false); }, [&] { return &onTop; }},
      {"moved under another body", [&] { leaf.GetTransform().SetParent(&other.GetTransform()); },
       [&] { return &onOther; }},
      {"its body switched off", [&] { onOther.SetEnabled(false); }, [] { return nullptr; }},
      {"taken out from under everything", [&] {
         // The body is switched back on first, so that the null expected here comes from the
         // collider leaving its parent and not from a body that was still off.
         onOther.SetEnabled(true);
         leaf.GetTransform().SetParent(nullptr);
       },
       [] { return nullptr; }},
  };
  for (const Case& c : cases) {
    c.change();
    Run(1);
    EXPECT_EQ(collider.AttachedRigidBody(), c.expected()) << c.what;
  }
}

}  // namespace
}  // namespace Engine::PhysicsTesting
