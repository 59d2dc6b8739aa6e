/*
 * Steps two barricade effects by hand in 0.02 s frames and checks where their objects end up. The
 * carrot tests play a timed move and read the carrot's position and active flag near the end, at
 * the end and after an early destroy. The wall tests check the direction rule on its own first,
 * then the velocities that Explode gives to real rigid bodies. Content has to be set before an
 * effect has anything to act on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/track/carrot_animation.h"
#include "game/track/wall_destroy_effect.h"

namespace Tolvane::Testing {
namespace {

using Effects::WallDestroyEffect;
using Engine::Vector3;

TEST(CarrotAnimation, EndsUpAndAheadThenDisappearsFourAndAHalfSecondsLater) {
  Engine::World world;
  Engine::SceneObject& barricade = world.ActiveScene().CreateObject("Barricade");
  Engine::SceneObject& carrot = barricade.CreateChild("Carrot");
  carrot.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  auto& animation = barricade.AddComponent<Effects::CarrotAnimation>();
  animation.SetContent({&carrot});
  world.RunFrame(0.02f);
  animation.Play();
  for (int i = 0; i < 224; ++i) world.RunFrame(0.02f);  // 4.48 s
  EXPECT_TRUE(carrot.ActiveSelf());
  const Vector3 nearEnd = carrot.GetTransform().Position();
  EXPECT_GT(nearEnd.y, 2.0f + 28.9f);
  // Two more frames bring the total to 226 * 0.02 = 4.52 s, just past the 4.5 s length, so the
  // carrot must now be hidden.
  for (int i = 0; i < 2; ++i) world.RunFrame(0.02f);
  EXPECT_FALSE(carrot.ActiveSelf());
  const Vector3 end = carrot.GetTransform().Position();
  EXPECT_NEAR(end.x, 1.0f, 1e-4f);
  EXPECT_NEAR(end.y, 2.0f + 29.0f, 1e-3f);
  EXPECT_NEAR(end.z, 3.0f + 28.0f, 1e-3f);
}

TEST(CarrotAnimation, AddsToOtherMovesAndFinishesWhenDestroyedEarly) {
  Engine::World world;
  Engine::SceneObject& barricade = world.ActiveScene().CreateObject("Barricade");
  // The carrot is not a child of the barricade here, so it outlives the destroy below and can
  // still be inspected.
  Engine::SceneObject& carrot = world.ActiveScene().CreateObject("Carrot");
  auto& animation = barricade.AddComponent<Effects::CarrotAnimation>();
  animation.SetContent({&carrot});
  world.RunFrame(0.02f);
  animation.Play();
  for (int i = 0; i < 10; ++i) world.RunFrame(0.02f);
  // The 5 on x must survive to the end, which holds only if the animation adds offsets instead of
  // writing absolute positions.
  carrot.GetTransform().Translate({5.0f, 0.0f, 0.0f}, Engine::Space::World);  // someone else moves it
  // Only about 0.2 s have played, yet the carrot must jump to its full offset of 29 up and 28
  // ahead and be hidden.
  world.Destroy(barricade);
  world.RunFrame(0.02f);
  EXPECT_FALSE(carrot.ActiveSelf());
  EXPECT_NEAR(carrot.GetTransform().Position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(carrot.GetTransform().Position().y, 29.0f, 1e-3f);
  EXPECT_NEAR(carrot.GetTransform().Position().z, 28.0f, 1e-3f);
}

TEST(WallDestroyEffect, PiecesFlyWithinFortyFiveDegreesOfForward) {
  struct Case {
    Vector3 drawn;
    Vector3 direction;
  };
  const float h = 1.0f / std::sqrt(2.0f);
  // A draw straight back comes out as plain forward, and a draw at right angles comes out at 45
  // degrees, with h = 0.7071 on both axes.
  const Case cases[] = {{{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}},
                        {{1.0f, 0.0f, 0.0f}, {h, 0.0f, h}},
                        {{0.0f, -1.0f, 0.0f}, {0.0f, -h, h}}};
  for (const Case& c : cases) {
    const Vector3 d = WallDestroyEffect::PieceDirection(c.drawn);
    EXPECT_NEAR(Vector3::Distance(d, c.direction), 0.0f, 1e-5f);
  }
}

TEST(WallDestroyEffect, ExplodeHandsEveryPieceToPhysicsAtThePower) {
  Engine::World world;
  Engine::SceneObject& wall = world.ActiveScene().CreateObject("Wall");
  auto& effect = wall.AddComponent<WallDestroyEffect>();
  effect.Explode();  // no pieces: nothing happens
  std::vector<Engine::Ref<Engine::RigidBody>> parts;
  for (int i = 0; i < 4; ++i) {
    Engine::SceneObject& piece = wall.CreateChild("Piece");
    piece.GetTransform().SetPosition({static_cast<float>(i), 10.0f, 0.0f});
    piece.AddComponent<Engine::BoxCollider>(Vector3(0.3f, 0.3f, 0.3f));
    auto& body = piece.AddComponent<Engine::RigidBody>();
    // Pieces start kinematic, so the explosion has to release them before a velocity can carry
    // them.
    body.SetIsKinematic(true);
    parts.emplace_back(body);
  }
  effect.SetContent({parts, 6.0f});
  world.RunFrame(0.02f);
  effect.Explode();
  for (const auto& part : parts) {
    EXPECT_FALSE(part->IsKinematic());
    const Vector3 v = part->Velocity();
    EXPECT_NEAR(v.Magnitude(), 6.0f, 1e-3f);
    // cos 45 is about 0.7071, so at power 6 the forward part is at least about 4.243.
    EXPECT_GE(v.z, 6.0f * std::sqrt(0.5f) - 1e-3f);  // at most 45 degrees off forward
  }
}

}  // namespace
}  // namespace Tolvane::Testing
