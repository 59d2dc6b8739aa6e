// Which pairs of colliders produce which enter events, how often, to whom and in what order.
#include <cmath>
#include <functional>
#include <utility>

#include "tests/engine/physics/physics_fixture.h"

namespace Engine::PhysicsTesting {
namespace {

// ---------------------------------------------------------------- the rules, pair by pair

struct PairCase {
  Kind a;
  bool aTrigger;
  Kind b;
  bool bTrigger;
  int collisions;  // on each side
  int triggers;    // on each side
};

std::string Describe(const PairCase& c) {
  return std::string(KindName(c.a)) + (c.aTrigger ? "Trigger" : "Solid") + "_vs_" + KindName(c.b) +
         (c.bTrigger ? "Trigger" : "Solid");
}

struct PairRules : PhysicsTest, ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRules, OverlappingPairGivesTheEventsOfItsKind) {
  const PairCase& c = GetParam();
  Ball("a", {0, 0, 0}, c.a, c.aTrigger);
  Ball("b", {0.6f, 0, 0}, c.b, c.bTrigger);
  Run(1);
  EXPECT_EQ(Count("a hit b"), c.collisions);
  EXPECT_EQ(Count("b hit a"), c.collisions);
  EXPECT_EQ(Count("a entered b"), c.triggers);
  EXPECT_EQ(Count("b entered a"), c.triggers);
  EXPECT_EQ(static_cast<int>(log.size()), 2 * (c.collisions + c.triggers));
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairRules,
                         ::testing::Values(
                             // Nothing happens without a body, and nothing solid without a dynamic body.
                             PairCase{Kind::Static, false, Kind::Static, false, 0, 0},
                             PairCase{Kind::Static, true, Kind::Static, false, 0, 0},
                             PairCase{Kind::Static, true, Kind::Static, true, 0, 0},
                             PairCase{Kind::Kinematic, false, Kind::Static, false, 0, 0},
                             PairCase{Kind::Kinematic, false, Kind::Kinematic, false, 0, 0},
                             // A trigger needs a body, kinematic or not, on either side.
                             PairCase{Kind::Kinematic, false, Kind::Static, true, 0, 1},
                             PairCase{Kind::Kinematic, true, Kind::Static, false, 0, 1},
                             PairCase{Kind::Dynamic, false, Kind::Static, true, 0, 1},
                             PairCase{Kind::Dynamic, true, Kind::Dynamic, true, 0, 1},
                             // Solid pairs with a dynamic body collide.
                             PairCase{Kind::Dynamic, false, Kind::Static, false, 1, 0},
                             PairCase{Kind::Dynamic, false, Kind::Kinematic, false, 1, 0},
                             PairCase{Kind::Dynamic, false, Kind::Dynamic, false, 1, 0}),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return Describe(info.param); });

// ---------------------------------------------------------------- runners and gates

struct UnitPair {
  Kind left;
  Kind right;
};

struct UnitsMeeting : PhysicsTest, ::testing::WithParamInterface<UnitPair> {};

TEST_P(UnitsMeeting, RunnersPushedIntoEachOtherCollideOnceEach) {
  Floor();
  SceneObject& left = Unit("left", {-2, 0, 0}, GetParam().left);
  SceneObject& right = Unit("right", {2, 0, 0}, GetParam().right);
  left.AddComponent<Driver>(Vector3{2, 0, 0});
  right.AddComponent<Driver>(Vector3{-2, 0, 0});
  Run(100);  // they meet after about half a second and keep pushing
  EXPECT_EQ(Count("left hit right"), 1);
  EXPECT_EQ(Count("right hit left"), 1);
  EXPECT_LT(left.GetTransform().Position().x, right.GetTransform().Position().x - 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitsMeeting,
                         ::testing::Values(UnitPair{Kind::Dynamic, Kind::Dynamic},
                                           UnitPair{Kind::Kinematic, Kind::Dynamic}),
                         [](const ::testing::TestParamInfo<UnitPair>& info) {
                           return std::string(KindName(info.param.left)) + "_" + KindName(info.param.right);
                         });

// A kinematic runner walking by its transform through a static trigger gate at x = 0.
struct GateTest : PhysicsTest {
  SceneObject& unit = Unit("unit", {-3, 0, 0}, Kind::Kinematic);
  SceneObject& gate = Object("gate", {0, 1, 0});
  Driver& driver = unit.AddComponent<Driver>(Vector3{5, 0, 0});
  BoxCollider& gateCollider = gate.AddComponent<BoxCollider>(Vector3{0.5f, 2, 2});

  GateTest() { gateCollider.SetIsTrigger(true); }
  int Enters() const {
    const int unitSide = Count("unit entered gate");
    EXPECT_EQ(unitSide, Count("gate entered unit"));
    return unitSide;
  }
};

TEST_F(GateTest, EnteringOnceAndAgainAfterLeavingGivesTwoEnters) {
  Run(60);  // through the gate and 3 m beyond it
  EXPECT_EQ(Enters(), 1);
  driver.velocity = {-5, 0, 0};
  Run(60);  // back through it
  EXPECT_EQ(Enters(), 2);
}

// A kinematic body that stands still falls asleep (so it costs nothing against the static
// objects around it) and wakes as soon as it is moved, in time to meet what it moves into.
TEST_F(GateTest, AStillKinematicRunnerSleepsAndWakesWhenMoved) {
  RigidBody& body = *unit.GetComponent<RigidBody>();
  driver.velocity = Vector3::Zero();
  Run(200);
  EXPECT_TRUE(body.IsSleeping());
  driver.velocity = {5, 0, 0};
  Run(1);
  EXPECT_FALSE(body.IsSleeping());
  Run(59);
  EXPECT_EQ(Enters(), 1);
  // Asleep inside the gate it stays in: no new enter when it wakes there.
  driver.velocity = {-5, 0, 0};
  Run(30);
  driver.velocity = Vector3::Zero();
  Run(200);
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(Enters(), 2);
  driver.velocity = {0.5f, 0, 0};
  Run(5);
  EXPECT_EQ(Enters(), 2);
}

TEST_F(GateTest, ADisabledOrInactiveColliderTouchesNothing) {
  struct Case {
    const char* what;
    std::function<void(bool)> switchOn;
  };
  const std::vector<Case> cases = {
      {"gate collider disabled", [&](bool on) { gateCollider.SetEnabled(on); }},
      {"gate object inactive", [&](bool on) { gate.SetActive(on); }},
      {"runner collider disabled", [&](bool on) { unit.GetComponent<CapsuleCollider>()->SetEnabled(on); }},
  };
  for (const Case& c : cases) {
    log.clear();
    unit.GetTransform().SetPosition({-3, 0, 0});
    driver.velocity = {5, 0, 0};
    c.switchOn(false);
    Run(36);  // stops inside the gate
    EXPECT_EQ(log.size(), 0u) << c.what;
    // Switched on while overlapping: that is a new contact.
    driver.velocity = {};
    c.switchOn(true);
    Run(1);
    EXPECT_EQ(Enters(), 1) << c.what;
    Run(5);
    EXPECT_EQ(Enters(), 1) << c.what;
    unit.GetTransform().SetPosition({-3, 0, 0});
    Run(1);
  }
}

TEST_F(GateTest, ContactsHeardOnlyByActiveEnabledComponentsOfBothObjects) {
  unit.GetComponent<ContactLog>()->SetEnabled(false);
  Run(60);
  EXPECT_EQ(Count("unit entered gate"), 0);
  EXPECT_EQ(Count("gate entered unit"), 1);
}

// ---------------------------------------------------------------- order and destruction

TEST_F(PhysicsTest, EventsOfOneStepComeInCreationOrder) {
  // Three gates entered in the same step, two made before the runner and one after it. Pairs go by
  // their earlier collider, and within a pair the earlier collider hears first; names play no part.
  const auto gate = [&](const char* name) {
    Object(name, {0, 1, 0}).AddComponent<BoxCollider>(Vector3{0.5f, 2, 2}).SetIsTrigger(true);
  };
  gate("charlie");
  gate("alpha");
  Unit("unit", {-3, 0, 0}, Kind::Kinematic).AddComponent<Driver>(Vector3{5, 0, 0});
  gate("bravo");
  Run(60);
  EXPECT_EQ(log,
            (std::vector<std::string>{"charlie entered unit", "unit entered charlie", "alpha entered unit",
                                      "unit entered alpha", "unit entered bravo", "bravo entered unit"}));
}

// Destroys or switches off another object when its own object is touched.
class Spoiler : public Component {
 public:
  std::function<void()> action;
  void OnTriggerEnter(Collider&) override {
    if (action) std::exchange(action, nullptr)();
  }
};

TEST_F(PhysicsTest, AnEventWhoseObjectWentInAnEarlierCallbackIsSkipped) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> spoil;
  };
  const std::vector<Case> cases = {
      {"destroyed", [&](SceneObject& o) { world.Destroy(o); }},
      {"deactivated", [](SceneObject& o) { o.SetActive(false); }},
      {"collider disabled", [](SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    log.clear();
    SceneObject& unit = Unit("unit", {-3, 0, 0}, Kind::Kinematic);
    unit.AddComponent<Driver>(Vector3{5, 0, 0});
    SceneObject& first = Object("first", {0, 1, 0});
    first.AddComponent<BoxCollider>(Vector3{0.5f, 2, 2}).SetIsTrigger(true);
    SceneObject& second = Object("second", {0, 1, 0});
    second.AddComponent<BoxCollider>(Vector3{0.5f, 2, 2}).SetIsTrigger(true);
    first.AddComponent<Spoiler>().action = [&] { c.spoil(second); };
    const std::vector<Ref<SceneObject>> made = {unit, first, second};
    Run(60);
    EXPECT_EQ(log, (std::vector<std::string>{"unit entered first", "first entered unit"})) << c.what;
    for (const Ref<SceneObject>& o : made) {
      if (o) world.Destroy(*o);
    }
    Run(1);
  }
}

TEST_F(PhysicsTest, DestroyingAnObjectTakesItsBodyOutOfTheWorld) {
  Floor();
  SceneObject& ball = Ball("ball", {0, 3, 0}, Kind::Dynamic);
  ball.GetComponent<RigidBody>()->SetUseGravity(true);
  SceneObject& resting = Ball("resting", {3, 0.5f, 0}, Kind::Dynamic);
  resting.GetComponent<RigidBody>()->SetUseGravity(true);
  Run(20);  // "resting" touches the floor; "ball" is still falling
  world.Destroy(ball);
  world.Destroy(resting);
  Run(100);
  EXPECT_EQ(Count("floor hit ball"), 0);
  EXPECT_EQ(Count("floor hit resting"), 1);  // before its destruction only
  for (float x : {0.0f, 3.0f}) {
    const auto hit = physics().Raycast({x, 5, 0}, Vector3::Down(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "floor");
  }
}

TEST_F(PhysicsTest, RemovingAColliderOrBodyComponentTakesItOut) {
  Floor();
  SceneObject& left = Ball("left", {-2, 0.5f, 0}, Kind::Dynamic);
  left.GetComponent<RigidBody>()->SetUseGravity(true);
  SceneObject& right = Ball("right", {2, 0.5f, 0}, Kind::Dynamic);
  right.GetComponent<RigidBody>()->SetUseGravity(true);
  Run(10);
  // Without its collider the left ball is a body with nothing to touch; without its body the
  // right one is a static sphere hanging where it was.
  world.Destroy(*left.GetComponent<Collider>());
  world.Destroy(*right.GetComponent<RigidBody>());
  Run(30);
  EXPECT_LT(left.GetTransform().Position().y, -1.0f);
  EXPECT_EQ(right.GetTransform().Position().y, 0.5f);
  const auto hit = physics().Raycast({2, 5, 0}, Vector3::Down(), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), "right");
  EXPECT_EQ(hit->rigidBody, nullptr);
}

TEST_F(PhysicsTest, CollisionCarriesPointNormalAndRelativeVelocity) {
  Floor();
  SceneObject& ball = Ball("ball", {0, 2, 0}, Kind::Dynamic);
  ball.GetComponent<RigidBody>()->SetUseGravity(true);
  Run(50);
  ASSERT_EQ(Count("ball hit floor"), 1);
  const auto& seen = ball.GetComponent<ContactLog>()->last;
  EXPECT_NEAR(seen.point.y, 0.0f, 0.1f);
  EXPECT_NEAR(seen.normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
  // The floor comes up at the ball at the speed of a 1.5 m fall (about 5.4 m/s).
  EXPECT_NEAR(seen.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
  const auto& floorSaw = scene().FindObject("floor")->GetComponent<ContactLog>()->last;
  EXPECT_NEAR(floorSaw.normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(floorSaw.relativeVelocity.y, -seen.relativeVelocity.y, 1e-4f);
}

TEST_F(PhysicsTest, ASleepingBodyStillMeetsATriggerMovedOntoIt) {
  Floor();
  SceneObject& ball = Ball("ball", {0, 0.5f, 0}, Kind::Dynamic);
  RigidBody& body = *ball.GetComponent<RigidBody>();
  body.SetUseGravity(true);
  SceneObject& zone = Object("zone", {10, 0.5f, 0});
  zone.AddComponent<BoxCollider>().SetIsTrigger(true);
  Run(200);
  ASSERT_TRUE(body.IsSleeping());
  zone.GetTransform().SetPosition({0, 0.5f, 0});
  Run(2);
  EXPECT_EQ(Count("ball entered zone"), 1);
  EXPECT_EQ(Count("zone entered ball"), 1);
}

// While both rest, a sleeping body in a trigger stays met without new enters; the trigger moved
// off and back (waking neither body) is left and met again.
TEST_F(PhysicsTest, APairAtRestStaysMetUntilOneOfItIsMoved) {
  Floor();
  SceneObject& ball = Ball("ball", {0, 0.5f, 0}, Kind::Dynamic);
  RigidBody& body = *ball.GetComponent<RigidBody>();
  body.SetUseGravity(true);
  SceneObject& zone = Object("zone", {0, 0.5f, 0});
  zone.AddComponent<BoxCollider>().SetIsTrigger(true);
  Run(200);
  ASSERT_TRUE(body.IsSleeping());
  EXPECT_EQ(Count("ball entered zone"), 1);
  Run(100);
  EXPECT_EQ(Count("ball entered zone"), 1);
  zone.GetTransform().SetPosition({10, 0.5f, 0});
  Run(2);
  zone.GetTransform().SetPosition({0, 0.5f, 0});
  Run(2);
  EXPECT_EQ(Count("ball entered zone"), 2);
  EXPECT_EQ(Count("zone entered ball"), 2);
}

}  // namespace
}  // namespace Engine::PhysicsTesting
