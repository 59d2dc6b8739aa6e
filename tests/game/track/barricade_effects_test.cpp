/*
 * Tests what happens to a barricade once it is passed: its carrot flies off, its wall bursts, and
 * the bricks are taken out of the simulation. `Explode` turns kinematic pieces into moving ones
 * and hands them to a `RestingPieces` watcher if it was given one. The watcher counts them as in
 * flight until they have landed or fallen away. Each test that needs time builds its own world and
 * steps it by 0.02 s, so durations appear as frame counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/track/carrot_animation.h"
#include "game/track/resting_pieces.h"
#include "game/track/wall_destroy_effect.h"

namespace Tolvane::Testing {
namespace {

using Track::WallDestroyEffect;
using Engine::Vector3;

TEST(CarrotAnimation, EndsUpAndAheadThenDisappearsFourAndAHalfSecondsLater) {
  Engine::World world;
  Engine::SceneObject& barricade = world.ActiveScene().CreateObject("Barricade");
  Engine::SceneObject& carrot = barricade.CreateChild("Carrot");
  // Not at the origin, so the end position shows that the flight of 28 ahead and 29 up is measured
  // from where the carrot started.
  carrot.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  auto& animation = barricade.AddComponent<Track::CarrotAnimation>();
  animation.SetContent({&carrot});
  world.RunFrame(0.02f);
  animation.Play();
  for (int i = 0; i < 224; ++i) world.RunFrame(0.02f);  // 4.48 s
  EXPECT_TRUE(carrot.ActiveSelf());
  const Vector3 nearEnd = carrot.GetTransform().Position();
  EXPECT_GT(nearEnd.y, 2.0f + 28.9f);
  // Two more frames make 4.52 s, just past the 4.5 s limit. Checking one frame before it and one
  // after leaves room for rounding in the summed time.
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
  // Here the carrot isn't a child of the barricade, so it survives when the barricade is destroyed
  // and can still be examined.
  Engine::SceneObject& carrot = world.ActiveScene().CreateObject("Carrot");
  auto& animation = barricade.AddComponent<Track::CarrotAnimation>();
  animation.SetContent({&carrot});
  world.RunFrame(0.02f);
  animation.Play();
  for (int i = 0; i < 10; ++i) world.RunFrame(0.02f);
  // The animation has to add its own steps to the position. If it wrote absolute positions, this
  // shift of 5 would be lost on its next update.
  carrot.GetTransform().Translate({5.0f, 0.0f, 0.0f}, Engine::Space::World);  // someone else moves it
  // Only 0.2 s of the flight have passed. Destroying the animation has to complete the rest at
  // once: the full 29 up and 28 ahead, with the carrot hidden.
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
  // A draw pointing straight back comes out straight ahead. One pointing sideways or down comes
  // out halfway towards forward, at 45 degrees, where both parts are 1/sqrt(2), about 0.707.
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
    // Kinematic pieces hold their place in the wall until the burst releases them.
    body.SetIsKinematic(true);
    parts.emplace_back(body);
  }
  // The empty last field means no watcher: the burst has to work without one.
  effect.SetContent({parts, 6.0f, {}});
  world.RunFrame(0.02f);
  effect.Explode();
  for (const auto& part : parts) {
    EXPECT_FALSE(part->IsKinematic());
    // No frame has run since `Explode`, so gravity hasn't changed the velocity and its length is
    // still the power, 6. At 45 degrees the forward part would be 6 * 0.707, about 4.24.
    const Vector3 v = part->Velocity();
    EXPECT_NEAR(v.Magnitude(), 6.0f, 1e-3f);
    EXPECT_GE(v.z, 6.0f * std::sqrt(0.5f) - 1e-3f);  // at most 45 degrees off forward
  }
}

// Bricks let go over a floor, two of them stacked, and one beside the floor that falls for ever.
TEST(RestingPieces, LandedPiecesLeaveTheSimulationWhereTheyLieAndFallingOnesArePutAway) {
  Engine::World world;
  Engine::SceneObject& floor = world.ActiveScene().CreateObject("Floor");
  floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<Engine::BoxCollider>(Vector3(10.0f, 1.0f, 10.0f));
  Engine::SceneObject& pile = world.ActiveScene().CreateObject("Pile");
  auto& resting = pile.AddComponent<Track::RestingPieces>();
  std::vector<Engine::Ref<Engine::RigidBody>> pieces;
  // The bricks are 0.3 high. The first starts right on the floor, the second 0.01 above the first
  // one's top, the third drops 0.35. The floor ends at x = 5, so the one at x = 20 has nothing
  // below it.
  const Vector3 starts[] = {{0.0f, 0.15f, 0.0f}, {0.0f, 0.46f, 0.0f}, {2.0f, 0.5f, 0.0f}, {20.0f, 0.5f, 0.0f}};
  for (const Vector3& at : starts) {
    Engine::SceneObject& piece = pile.CreateChild("Brick");
    piece.GetTransform().SetPosition(at);
    piece.AddComponent<Engine::BoxCollider>(Vector3(0.44f, 0.3f, 0.3f));
    auto& body = piece.AddComponent<Engine::RigidBody>();
    body.SetMass(0.5f);
    pieces.emplace_back(body);
  }
  pieces[2]->SetVelocity({1.0f, 0.0f, 0.0f});  // slides a little before it stops
  world.RunFrame(0.02f);
  resting.Watch(pieces);
  EXPECT_EQ(resting.InFlight(), 4);

  const auto step = [&](float seconds) {
    // The cast drops any fraction of a frame; the calls below run 50, 100 and 200 frames.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) world.RunFrame(0.02f);
  };
  step(1.0f);
  EXPECT_EQ(resting.InFlight(), 4) << "nothing leaves before the pieces have had time to land";
  step(2.0f);
  EXPECT_EQ(resting.InFlight(), 1) << "only the falling piece is still simulated";
  std::vector<Vector3> landed;
  for (int i = 0; i < 3; ++i) {
    // A landed piece loses its body, not its object: it stays visible but physics no longer moves
    // it.
    EXPECT_FALSE(pieces[i]->Enabled()) << i;
    EXPECT_TRUE(pieces[i]->GetSceneObject().ActiveSelf()) << i << " is still in view";
    landed.push_back(pieces[i]->GetTransform().Position());
  }
  // Stacked bricks have their centres 0.3 apart; 0.25 leaves room for a little settling but not
  // for a brick that slid off.
  EXPECT_GT(landed[1].y, landed[0].y + 0.25f) << "the upper brick still stands on the lower one";
  // Seven seconds in all since `Watch`. By now the falling piece is given up and its whole object
  // switched off, as it would never come to rest.
  step(4.0f);
  EXPECT_EQ(resting.InFlight(), 0);
  EXPECT_FALSE(pieces[3]->GetSceneObject().ActiveSelf()) << "the piece that fell off is put away";
  for (int i = 0; i < 3; ++i) {
    // The landed bricks must not have moved in those four seconds, the stacked one included,
    // though nothing simulates them any longer.
    EXPECT_LT(Vector3::Distance(pieces[i]->GetTransform().Position(), landed[static_cast<std::size_t>(i)]), 1e-5f);
  }
}

TEST(WallDestroyEffect, TheBurstHandsItsPiecesToTheWatcherOfRestingPieces) {
  Engine::World world;
  Engine::SceneObject& wall = world.ActiveScene().CreateObject("Wall");
  Engine::SceneObject& bricks = world.ActiveScene().CreateObject("Bricks");
  // The watcher sits on a separate object, not on the wall, so it keeps running when the wall is
  // switched off below.
  auto& resting = bricks.AddComponent<Track::RestingPieces>();
  Engine::SceneObject& piece = bricks.CreateChild("Brick");
  piece.AddComponent<Engine::BoxCollider>(Vector3(0.3f, 0.3f, 0.3f));
  auto& body = piece.AddComponent<Engine::RigidBody>();
  body.SetIsKinematic(true);
  auto& effect = wall.AddComponent<WallDestroyEffect>();
  effect.SetContent({{body}, 6.0f, resting});
  world.RunFrame(0.02f);
  // Handing the watcher over in the content starts nothing; the piece is counted from `Explode`
  // on.
  EXPECT_EQ(resting.InFlight(), 0);
  effect.Explode();
  wall.SetActive(false);  // a passed barricade switches itself off
  world.RunFrame(0.02f);
  EXPECT_EQ(resting.InFlight(), 1);
}

}  // namespace
}  // namespace Tolvane::Testing
