// Bodies that physics moves are drawn between their last two step poses, with what they carry
// and the camera that follows them, while the game sees the step poses.
#include <gtest/gtest.h>

#include <memory>

#include "app/render/scene_collector.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

using Engine::Vector3;

// Pushes its body along +x at 5 m/s: 0.1 m a physics step.
class Pusher : public Engine::Component {
 public:
  void OnPhysicsStep() override {
    GetSceneObject().GetComponent<Engine::RigidBody>()->SetVelocity({5, 0, 0});
  }
};

struct InterpolatedDrawing : OffscreenTest {
  Engine::SceneObject* ball = nullptr;
  RenderList list;

  InterpolatedDrawing() {
    Open();
    Engine::SceneObject& camera = world.ActiveScene().CreateObject("Camera");
    camera.AddComponent<Engine::Camera>().SetMain(true);
    ball = &world.ActiveScene().CreateObject("Ball");
    ball->GetTransform().SetPosition({0, 0, 5});
    ball->AddComponent<Engine::SphereCollider>(0.5f);
    ball->AddComponent<Engine::RigidBody>().SetUseGravity(false);
    ball->AddComponent<Pusher>();
    Paint(*ball);
    Engine::SceneObject& hat = world.ActiveScene().CreateObject("Hat", ball);
    hat.GetTransform().SetLocalPosition({0, 1, 0});
    Paint(hat);
    Engine::SceneObject& chase = world.ActiveScene().CreateObject("Chase");
    auto& follow = chase.AddComponent<Engine::VirtualCamera>();
    follow.SetFollow(ball);
    follow.SetFollowOffset({0, 2, -6});
    for (int i = 0; i < 3; ++i) world.RunFrame(0.02f);
  }
  static void Paint(Engine::SceneObject& object) {
    object.AddComponent<Engine::MeshRenderer>(
        Engine::PrimitiveMesh::Box(Vector3::One()),
        std::make_shared<Engine::Material>("Paint", Engine::Color::Red()));
  }
  // Where each mesh is drawn (ball, hat) and where the camera stands, as the renderer is told.
  void Collect() {
    SceneCollector collector(runner->GetRenderer().Meshes());
    collector.Collect(world, {540, 960}, list);
    ASSERT_EQ(list.meshes.size(), 2u);
  }
  static Vector3 Placed(const MeshDraw& draw) { return draw.model.MultiplyPoint3x4(Vector3::Zero()); }
};

TEST_F(InterpolatedDrawing, AStepAndAHalfDrawsTheBodyHalfWayWhileTheGameSeesTheStep) {
  const float before = ball->GetTransform().Position().x;
  world.RunFrame(0.03f);  // one step, and half of the next one's time left over
  const float after = ball->GetTransform().Position().x;
  ASSERT_NEAR(after - before, 0.1f, 1e-3f);
  Collect();
  const float halfway = (before + after) / 2;
  EXPECT_NEAR(Placed(list.meshes[0]).x, halfway, 1e-4f);
  EXPECT_NEAR(Placed(list.meshes[1]).x, halfway, 1e-4f) << "what the body carries goes with it";
  EXPECT_NEAR(Placed(list.meshes[1]).y, 1.0f, 1e-4f);
  EXPECT_NEAR(list.camera.position.x, halfway, 1e-4f) << "the camera follows where the body is drawn";
  EXPECT_NEAR(list.camera.position.y, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(ball->GetTransform().Position().x, after) << "drawing changes nothing the game sees";
}

TEST_F(InterpolatedDrawing, ATeleportIsDrawnWhereItLands) {
  world.RunFrame(0.03f);
  // Far enough for a blend to show, near enough to stay in view before the camera catches up.
  ball->GetTransform().SetPosition({-1.5f, 0, 5});
  Collect();
  EXPECT_NEAR(Placed(list.meshes[0]).x, -1.5f, 1e-4f);
  // The next step blends from where it landed, never across the jump.
  world.RunFrame(0.01f);  // completes the step
  Collect();
  EXPECT_NEAR(Placed(list.meshes[0]).x, -1.5f, 1e-4f);
  world.RunFrame(0.01f);
  Collect();
  EXPECT_NEAR(Placed(list.meshes[0]).x, -1.45f, 1e-3f);
}

}  // namespace
}  // namespace Tolvane::App::Testing
