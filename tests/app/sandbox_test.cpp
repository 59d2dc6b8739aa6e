// The sandbox driven headless through the real frame loop and the UI system's input queue, the
// path the window's mouse and touch events take.
#include <gtest/gtest.h>

#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "content/sandbox/pickup.h"
#include "content/sandbox/runner.h"
#include "content/sandbox/sandbox_scene.h"

namespace Sandbox {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Each test gets a freshly loaded sandbox that has already run two frames. Tests push pointer
// events into the queue and then run frames, since a pushed event has no effect until frames are
// run, and afterwards read positions and components from the world.
struct SandboxTest : ::testing::Test {
  Engine::World world;
  // Taken from `world`, which must therefore stay declared above it.
  Engine::UISystem& ui = world.Get<Engine::UISystem>();

  SandboxTest() {
    LoadSandbox(world);
    Frames(2);
  }
  Engine::SceneObject& Find(std::string_view name) {
    Engine::SceneObject* o = world.ActiveScene().FindObject(name);
    // Throwing fails the test with the missing name, so callers can use the result without a null
    // check. To test that an object is gone, ask the scene directly.
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
  }
  Runner& TheRunner() { return *Find(Names::Runner).GetComponent<Runner>(); }
  void Frames(int n) {
    // A fixed step keeps the timing independent of the machine: 60 frames are one simulated
    // second.
    for (int i = 0; i < n; ++i) world.RunFrame(1.0f / 60.0f);
  }
  void Push(Engine::InputEvent e) { ui.GetInputQueue().Push(std::move(e)); }
  // Holds a drag from `from` towards `direction` (screen pixels) for that many frames.
  void Drag(Vector2 from, Vector2 direction, int frames) {
    Push(Engine::PointerDown{0, from});
    // Moves in two steps: from (540, 900) with direction (0, 1) the pointer goes to 940 and then
    // 980. Screen y grows upwards here.
    Push(Engine::PointerMove{0, from + direction * 40.0f});
    Push(Engine::PointerMove{0, from + direction * 80.0f});
    // The pointer stays down and still at the far point meanwhile, so steering has to persist
    // without new moves.
    Frames(frames);
    Push(Engine::PointerUp{0, from + direction * 80.0f});
    // One more frame lets the release be handled before the caller measures anything.
    Frames(1);
  }
  Vector2 CentreOf(std::string_view name) {
    return Find(name).GetComponent<Engine::UIRect>()->ScreenRect().Center();
  }
};

TEST_F(SandboxTest, DraggingUpRunsForwardAndRightRunsRight) {
  const Vector3 start = Find(Names::Runner).GetTransform().Position();
  Drag({540.0f, 900.0f}, {0.0f, 1.0f}, 60);
  const Vector3 forward = Find(Names::Runner).GetTransform().Position();
  // One second of holding must carry the runner more than 3 units, with almost no sideways drift.
  EXPECT_GT(forward.z - start.z, 3.0f);
  EXPECT_NEAR(forward.x, start.x, 0.2f);
  // Standing on the platform, not falling through it.
  EXPECT_NEAR(forward.y, start.y, 0.2f);

  // The second drag is measured from where the first ended, so leftover forward motion does not
  // count towards x.
  Drag({540.0f, 900.0f}, {1.0f, 0.0f}, 30);
  const Vector3 right = Find(Names::Runner).GetTransform().Position();
  EXPECT_GT(right.x - forward.x, 1.5f);
  // Released: the runner stops (only a little slide left).
  Frames(30);
  EXPECT_LT((Find(Names::Runner).GetTransform().Position() - right).Magnitude(), 0.5f);
}

TEST_F(SandboxTest, RunningIntoAPickupTakesItFliesItInAndGrowsTheRunner) {
  Engine::SceneObject& pickup = Find("Pickup0");
  const Vector3 at = pickup.GetTransform().Position();
  auto* body = Find(Names::Runner).GetComponent<Engine::SkinnedMeshRenderer>();
  // Walk straight at it from just behind.
  Find(Names::Runner).GetTransform().SetPosition({at.x, 0.9f, at.z - 2.5f});
  // Lets the world settle on the new position before the drag begins.
  Frames(2);
  Drag({540.0f, 900.0f}, {0.0f, 1.0f}, 45);
  // Taking comes first and the count is checked a second later, which leaves time for the flight.
  // `pickup` must not be used after the last wait, when the object is gone.
  EXPECT_TRUE(pickup.GetComponent<Pickup>()->Taken());
  Frames(60);
  EXPECT_EQ(TheRunner().Collected(), 1);
  // Blend weights are percentages, so this asks for more than a tenth of the full growth.
  EXPECT_GT(body->GetBlendShapeWeight(0), 10.0f);
  Frames(90);
  EXPECT_EQ(world.ActiveScene().FindObject("Pickup0"), nullptr) << "the pickup is gone once its sparks fade";
}

TEST_F(SandboxTest, TheRunnerPushesTheCrate) {
  const Vector3 crate = Find(Names::Crate).GetTransform().Position();
  // Starts 3 units behind the crate and in line with it, so running forward meets it squarely.
  Find(Names::Runner).GetTransform().SetPosition({crate.x, 0.9f, crate.z - 3.0f});
  Frames(2);
  Drag({540.0f, 900.0f}, {0.0f, 1.0f}, 90);
  EXPECT_GT(Find(Names::Crate).GetTransform().Position().z, crate.z + 1.0f);
}

TEST_F(SandboxTest, TheButtonSwitchesBetweenTheTwoCameras) {
  auto& cameras = world.Get<Engine::CameraSystem>();
  // Stops here if no camera is live, because the next lines dereference it.
  ASSERT_NE(cameras.LiveCamera(), nullptr);
  EXPECT_EQ(cameras.LiveCamera()->Name(), Names::ChaseCamera);
  // The chase camera is live at first, so one press must give the top camera and a second must
  // return to the chase camera.
  for (std::string_view expected : {Names::TopCamera, Names::ChaseCamera}) {
    const Vector2 button = CentreOf(Names::CameraButton);
    Push(Engine::PointerDown{0, button});
    Push(Engine::PointerUp{0, button});
    Frames(2);
    EXPECT_EQ(cameras.LiveCamera()->Name(), expected);
  }
}

TEST_F(SandboxTest, ADragOnTheSliderSetsTheSpeedInsteadOfSteering) {
  const Vector3 start = Find(Names::Runner).GetTransform().Position();
  const Engine::Rect slider = Find(Names::SpeedSlider).GetComponent<Engine::UIRect>()->ScreenRect();
  const Vector2 from = slider.Center();
  Push(Engine::PointerDown{0, from});
  // Ends 50 pixels past the slider's right edge, so the value has to stop at the maximum. The
  // three events are queued together before a frame runs.
  Push(Engine::PointerMove{0, {slider.XMax() + 50.0f, from.y}});
  Push(Engine::PointerUp{0, {slider.XMax() + 50.0f, from.y}});
  Frames(10);
  EXPECT_FLOAT_EQ(TheRunner().Speed(), Runner::MaxSpeed);
  // The same gesture on open ground would steer, so the runner staying put shows that the slider
  // kept the drag to itself.
  EXPECT_LT((Find(Names::Runner).GetTransform().Position() - start).Magnitude(), 0.05f);
}

}  // namespace
}  // namespace Sandbox
