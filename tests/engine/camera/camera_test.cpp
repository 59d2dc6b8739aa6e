/*
 * Checks how cameras map the world to pixels and how virtual cameras drive the main one. The
 * fixture makes cameras with a 540 by 960 view and virtual cameras with a given priority. Tests
 * change priorities, targets or activity, run a frame, and read the result from the real camera's
 * transform, since CameraSystem moves it as the world runs. The framing test at the end builds its
 * own world and compares many screen shapes against one reference aspect.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "tests/engine/vector_expectations.h"

namespace Engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

struct CameraTest : ::testing::Test {
  World world;

  // The fixed pixel size is where the screen numbers in the tests come from: the centre of 540 by
  // 960 is (270, 480), and the top edge is y = 960.
  Camera& MakeCamera(Vector3 position, Vector3 euler = {}) {
    SceneObject& o = world.ActiveScene().CreateObject("camera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetLocalEulerAngles(euler);
    Camera& c = o.AddComponent<Camera>();
    c.SetPixelSize(540, 960);
    return c;
  }
  // The order of calls matters to the tests, because equal priorities are settled in favour of the
  // camera enabled last.
  VirtualCamera& MakeVirtual(const std::string& name, Vector3 position, int priority) {
    SceneObject& o = world.ActiveScene().CreateObject(name);
    o.GetTransform().SetPosition(position);
    VirtualCamera& v = o.AddComponent<VirtualCamera>();
    v.SetPriority(priority);
    return v;
  }
};

TEST_F(CameraTest, WorldToScreenPutsTheAxisAtTheCentreAndGrowsRightAndUp) {
  // Turned to look along +X from (1, 2, 3), so the camera's right is world -Z.
  Camera& camera = MakeCamera({1, 2, 3}, {0, 90, 0});
  world.RunFrame(Frame);
  struct Case {
    const char* name;
    Vector3 world;
    float minX, maxX, minY, maxY, depth;
  };
  // Each depth is the distance along +X from the camera at x = 1, so x = 11 gives 10 and x = 6
  // gives 5. Right is -Z, so z = 1 falls right of the centre and z = 4 falls left of it.
  const std::vector<Case> cases = {
      {"on the axis", {11, 2, 3}, 269.99f, 270.01f, 479.99f, 480.01f, 10.0f},
      {"to the right", {11, 2, 1}, 270.5f, 540.0f, 479.99f, 480.01f, 10.0f},
      {"above", {6, 3, 3}, 269.99f, 270.01f, 480.5f, 960.0f, 5.0f},
      {"below and left", {6, 1, 4}, 0.0f, 269.5f, 0.0f, 479.5f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 s = camera.WorldToScreenPoint(c.world);
    EXPECT_GE(s.x, c.minX);
    EXPECT_LE(s.x, c.maxX);
    EXPECT_GE(s.y, c.minY);
    EXPECT_LE(s.y, c.maxY);
    EXPECT_NEAR(s.z, c.depth, 1e-4f);
    // The mapping back needs the depth in s.z as well as the pixel, since a pixel alone stands for
    // a whole ray of points.
    ExpectNear(camera.ScreenToWorldPoint(s), c.world, 1e-3f);
  }
  EXPECT_LT(camera.WorldToScreenPoint({-5, 2, 3}).z, 0.0f);  // behind
}

TEST_F(CameraTest, ThePointAtTheTopEdgeFollowsTheFieldOfView) {
  Camera& camera = MakeCamera({0, 0, 0});
  camera.SetFieldOfView(90.0f);  // half-angle 45 degrees: at depth 1 the top edge is 1 up
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 1, 1}).y, 960.0f, 1e-2f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0, -1, 1}).y, 0.0f, 1e-2f);
}

TEST_F(CameraTest, MainCameraIsTheFlaggedOneOrElseTheFirst) {
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera& first = MakeCamera({});
  Camera& second = MakeCamera({});
  EXPECT_EQ(Camera::Main(world), &first);
  second.SetMain(true);
  EXPECT_EQ(Camera::Main(world), &second);
  // The second camera is still flagged as main, but an inactive one is passed over, so the choice
  // falls back to the first.
  second.GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), &first);
}

TEST_F(CameraTest, HighestLivePriorityDrivesTheMainCamera) {
  // With a default blend of zero a switch is a cut, so a single frame is enough to see the new
  // position.
  world.Get<CameraSystem>().SetDefaultBlend(0.0f);
  Camera& camera = MakeCamera({});
  VirtualCamera& a = MakeVirtual("a", {1, 0, 0}, 1);
  VirtualCamera& b = MakeVirtual("b", {2, 0, 0}, 0);
  VirtualCamera& c = MakeVirtual("c", {3, 0, 0}, 0);
  struct Step {
    const char* name;
    int a, b, c;
    bool cActive;
    float expectedX;
  };
  // Each virtual camera stands at its own x, so the expected x tells which one is driving. In the
  // last step c has the highest priority but is inactive. That leaves a and b tied at 0, and b,
  // enabled later, wins with x = 2.
  const std::vector<Step> steps = {
      {"a highest", 1, 0, 0, true, 1},
      {"b raised", 0, 1, 0, true, 2},
      {"tie: the most recently enabled wins", 0, 0, 0, true, 3},
      {"an inactive camera never drives", 0, 0, 5, false, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    a.SetPriority(s.a);
    b.SetPriority(s.b);
    c.SetPriority(s.c);
    c.GetSceneObject().SetActive(s.cActive);
    world.RunFrame(Frame);
    EXPECT_NEAR(camera.Position().x, s.expectedX, 1e-4f);
  }
}

TEST_F(CameraTest, ASwitchBlendsOverTheChosenTime) {
  CameraSystem& system = world.Get<CameraSystem>();
  system.SetDefaultBlend(0.0f);
  system.SetBlend("a", "b", {1.0f, CameraBlendEase::Linear});
  Camera& camera = MakeCamera({});
  VirtualCamera& a = MakeVirtual("a", {0, 0, 0}, 1);
  VirtualCamera& b = MakeVirtual("b", {10, 0, 0}, 0);
  // Makes a live before b is raised, so that the change below is a switch from a to b and uses the
  // named blend.
  world.RunFrame(Frame);
  EXPECT_EQ(system.LiveCamera(), &a);
  b.SetPriority(2);
  for (int i = 0; i < 30; ++i) world.RunFrame(Frame);
  EXPECT_TRUE(system.IsBlending());
  // 30 frames of 1/60 s are half of the one-second blend, and halfway from 0 to 10 is 5. One frame
  // moves the camera about 0.17, so the tolerance of 0.2 allows the blend to start a frame earlier
  // or later.
  EXPECT_NEAR(camera.Position().x, 5.0f, 0.2f);
  // Brings the total to 61 frames, one more than the second needs, so that rounding in the summed
  // time cannot leave the blend unfinished.
  for (int i = 0; i < 31; ++i) world.RunFrame(Frame);
  EXPECT_FALSE(system.IsBlending());
  EXPECT_NEAR(camera.Position().x, 10.0f, 1e-4f);
  // Back the other way falls to the default: a cut.
  b.SetPriority(0);
  world.RunFrame(Frame);
  EXPECT_NEAR(camera.Position().x, 0.0f, 1e-4f);
}

TEST_F(CameraTest, FollowAndLookAtPlaceTheVirtualCamera) {
  world.Get<CameraSystem>().SetDefaultBlend(0.0f);
  Camera& camera = MakeCamera({});
  SceneObject& target = world.ActiveScene().CreateObject("target");
  target.GetTransform().SetPosition({0, 0, 20});
  VirtualCamera& v = MakeVirtual("v", {}, 1);
  v.SetFollow(&target);
  v.SetFollowOffset({0, 5, -10});
  v.SetLookAt(&target);
  world.RunFrame(Frame);
  // The target at (0, 0, 20) plus the offset (0, 5, -10) gives (0, 5, 10). From there the way to
  // the target is (0, -5, 10), so the camera must look slightly down.
  ExpectNear(camera.Position(), {0, 5, 10}, 1e-4f);
  const Vector3 toTarget = (Vector3{0, 0, 20} - Vector3{0, 5, 10}).Normalized();
  ExpectNear(camera.Forward(), toTarget, 1e-4f);
  // The target going away leaves the camera where it was.
  world.Destroy(target);
  // The virtual camera was given pointers to the target, so this frame also checks that it copes
  // once the object is destroyed.
  world.RunFrame(Frame);
  ExpectNear(camera.Position(), {0, 5, 10}, 1e-4f);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A point on the edge of what the camera sees at 9:16, framed for 9:16: it must stay on screen
// at every aspect, on the left and right edges for a tall phone and on the top edge for a tablet.
TEST(CameraFraming, AReferenceAspectKeepsWhatItFramesOnScreenAtAnyAspect) {
  World world;
  Camera& camera = world.ActiveScene().CreateObject("camera").AddComponent<Camera>();
  camera.SetFieldOfView(55.0f);
  camera.SetReferenceAspect(9.0f / 16.0f);
  camera.SetPixelSize(540, 960);
  // Half the visible width at depth 1: tan(27.5°) is about 0.521, and 9/16 of that is about 0.293.
  // At depth 10 the right edge point lies near x = 2.93 and the top edge point near y = 5.21.
  const float halfWidth = std::tan(55.0f * Mathf::Deg2Rad * 0.5f) * (9.0f / 16.0f);
  const Vector3 rightEdge{halfWidth * 10.0f, 0.0f, 10.0f};
  const Vector3 topEdge{0.0f, std::tan(55.0f * Mathf::Deg2Rad * 0.5f) * 10.0f, 10.0f};
  struct Case {
    const char* name;
    int width, height;
    bool keepsWidth;  // else it keeps the height
  };
  // Shapes narrower than the reference 0.5625, such as 444/960 = 0.4625, must widen their vertical
  // view to keep the width. Wider ones, such as 720/960 = 0.75, keep the 55 degrees and show more
  // at the sides.
  const Case cases[] = {{"9:16", 540, 960, true},
                        {"19.5:9", 444, 960, true},
                        {"20:9", 432, 960, true},
                        {"3:4", 720, 960, false},
                        {"landscape", 1920, 1080, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera.SetPixelSize(c.width, c.height);
    const Vector3 right = camera.WorldToScreenPoint(rightEdge);
    const Vector3 top = camera.WorldToScreenPoint(topEdge);
    EXPECT_LE(right.x, static_cast<float>(c.width) + 0.01f);
    EXPECT_LE(top.y, static_cast<float>(c.height) + 0.01f);
    if (c.keepsWidth) {
      EXPECT_NEAR(right.x, static_cast<float>(c.width), 0.05f);
      EXPECT_NEAR(camera.HorizontalFieldOfView(), 2.0f * std::atan(halfWidth) * Mathf::Rad2Deg, 0.01f);
    } else {
      EXPECT_NEAR(top.y, static_cast<float>(c.height), 0.05f);
      EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(), 55.0f);
    }
    // The projection the renderer draws with agrees with the screen mapping.
    const Vector3 view = rightEdge;  // the camera sits at the origin looking along +z
    const Matrix4x4 p = camera.ProjectionMatrix();
    // Both sides are the horizontal position from -1 to 1. At 720 by 960 the right edge point
    // lands near pixel 630, and 630 / 720 * 2 - 1 = 0.75, which the projection must give too.
    EXPECT_NEAR(p.At(0, 0) * view.x / view.z, right.x / static_cast<float>(c.width) * 2.0f - 1.0f, 1e-4f);
  }
  camera.SetReferenceAspect(0.0f);  // without one, the vertical field of view always holds
  camera.SetPixelSize(444, 960);
  EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(), 55.0f);
  // With the vertical view held at 55 degrees, the narrow screen shows a half-width of about 0.241
  // at depth 1. The point at 0.293 therefore lands near x = 492, beyond the right edge.
  EXPECT_GT(camera.WorldToScreenPoint(rightEdge).x, 444.0f);
}

}  // namespace
}  // namespace Engine
