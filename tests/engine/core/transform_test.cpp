/*
 * Checks how a Transform converts between local and world poses, alone and under a parent. Most
 * expected values rest on one fact: a yaw of 90 degrees turns forward, +Z, into +X.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "tests/engine/vector_expectations.h"

namespace Engine {
namespace {

struct TransformTest : ::testing::Test {
  World world;
  Transform& Make(const char* name) { return world.ActiveScene().CreateObject(name).GetTransform(); }
};

TEST_F(TransformTest, ChildPoseComposesWithParent) {
  Transform& parent = Make("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("child");
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 0, 1});
  // One unit forward in the parent's frame is two world units along +X.
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  // Back from world to local: minus the parent's position this is (0, 4, 0), the yaw leaves Y
  // alone, and dividing by the scale of 2 gives (0, 2, 0).
  child.SetPosition({10, 4, 0});
  ExpectNear(child.LocalPosition(), {0, 2, 0});
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

// Keeping the world pose leaves the child's yaw at 30 degrees; keeping the local pose adds the
// parent's 90 and gives 120. Each pass makes a new pair of objects and detaches the child at the
// end, which must also remove it from the parent's count.
TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPoseAsAsked) {
  struct Case {
    bool keepWorld;
    Vector3 position;
    Vector3 euler;
  };
  const Case cases[] = {{true, {1, 2, 3}, {0, 30, 0}}, {false, {6, 2, 3}, {0, 120, 0}}};
  for (const Case& c : cases) {
    Transform& parent = Make("parent");
    parent.SetPosition({5, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    Transform& child = Make("child");
    child.SetPosition({1, 2, 3});
    child.SetEulerAngles({0, 30, 0});
    child.SetParent(&parent, c.keepWorld);
    if (c.keepWorld) {
      ExpectNear(child.Position(), c.position);
    } else {
      ExpectNear(child.LocalPosition(), {1, 2, 3});
      // (1, 2, 3) turned a quarter to the right is (3, 2, -1), then moved by the parent.
      ExpectNear(child.Position(), {8, 2, -1});
    }
    ExpectNear(child.EulerAngles(), c.euler, 1e-3f);
    child.SetParent(nullptr);
    EXPECT_EQ(parent.ChildCount(), 0u);
  }
}

TEST_F(TransformTest, LookAtAndTranslate) {
  Transform& t = Make("t");
  t.SetPosition({0, 0, 0});
  t.LookAt(Vector3{5, 0, 5});
  ExpectNear(t.EulerAngles(), {0, 45, 0}, 1e-3f);
  t.SetEulerAngles({0, 90, 0});
  t.Translate({0, 0, 2});  // along its own forward
  ExpectNear(t.Position(), {2, 0, 0});
  // In world space the yaw of 90 is ignored, so this adds 2 along Z instead of X.
  t.Translate({0, 0, 2}, Space::World);
  ExpectNear(t.Position(), {2, 0, 2});
  // Adds to the existing yaw, giving 180 degrees, so forward now points along -Z.
  t.Rotate({0, 90, 0});
  ExpectNear(t.Forward(), {0, 0, -1});
}

}  // namespace
}  // namespace Engine
