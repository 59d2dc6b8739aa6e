/*
 * Checks how a runner looks and how an item is coloured: muscle size by weight, hands pulled to
 * targets, the flash after a bite, and one material slot painted in a team colour. Each test
 * builds its object unborn in a world of its own, adds the component, hands it its references
 * through SetContent and only then births it. After that the component's methods are called
 * directly and the results are read back from the renderers, transforms or animator. The flash
 * tests also run frames, since the flash ends by game time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/primitive_mesh.h"
#include "game/units/grow_item_consume_effect.h"
#include "game/units/single_material_colorizer.h"
#include "game/units/unit_hands_ik.h"
#include "game/units/unit_muscles_resizer.h"

namespace Tolvane::Units {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

// The resizer test reads blend shape 0 of a mesh made here; the flash fixture only needs it as a
// body to hang materials on.
std::shared_ptr<Engine::Mesh> MuscleMesh() {
  Engine::CapsuleShape shape;
  shape.muscleBulge = 0.3f;
  return Engine::PrimitiveMesh::Capsule(shape);
}

// One weight drives three outputs at once, each a straight blend between its value at 0 and its
// value at 1. At 0.5 the blend shape stands at 50, the model's x scale at 1.0 (halfway from 0.8 to
// 1.2), the arm's x at 1.5 and the leg's z at 1.0.
TEST(UnitMusclesResizer, TheWeightBlendsMusclesModelAndBonesAndIsHeldToZeroToOne) {
  Engine::World world;
  SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
  SceneObject& model = unit.CreateChild("model");
  SceneObject& arm = model.CreateChild("arm");
  SceneObject& leg = model.CreateChild("leg");
  auto& body =
      arm.AddComponent<Engine::SkinnedMeshRenderer>(MuscleMesh(), std::make_shared<Engine::Material>());
  auto& resizer = unit.AddComponent<UnitMusclesResizer>();
  // The two triples after the model are its scale at weight 0 and at weight 1; each bone then
  // carries its own such pair.
  resizer.SetContent(
      {{&body},
       &model,
       {0.8f, 0.9f, 0.8f},
       {1.2f, 1.1f, 1.2f},
       {{&arm, {1.0f, 1.0f, 1.0f}, {2.0f, 1.0f, 2.0f}}, {&leg, {0.5f, 1.0f, 0.5f}, {1.5f, 1.0f, 1.5f}}}});
  world.Birth(unit);

  struct Case {
    float set;
    float stored;
  };
  // 1.3 is held to 1 and -0.2 to 0, so the expected outputs are worked out from the stored value,
  // not from the one set.
  for (const Case c : {Case{0.5f, 0.5f}, Case{1.3f, 1.0f}, Case{-0.2f, 0.0f}}) {
    SCOPED_TRACE(c.set);
    resizer.SetWeight(c.set);
    EXPECT_EQ(resizer.Weight(), c.stored);
    // Blend shapes count in percent, the weight from 0 to 1, hence the factor of 100.
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(0), c.stored * 100.0f);
    EXPECT_EQ(model.GetTransform().LocalScale(),
              Vector3::Lerp({0.8f, 0.9f, 0.8f}, {1.2f, 1.1f, 1.2f}, c.stored));
    // The arm's x runs from 1 to 2 and the leg's z from 0.5 to 1.5. Both ranges are 1 wide, so the
    // expected scale is the lower end plus the weight.
    EXPECT_FLOAT_EQ(arm.GetTransform().LocalScale().x, 1.0f + c.stored);
    EXPECT_FLOAT_EQ(leg.GetTransform().LocalScale().z, 0.5f + c.stored);
  }
  // A NaN fails every comparison, so clamping by less-than and greater-than alone can let it
  // through; it has to end up as 0.
  resizer.SetWeight(std::nanf(""));
  EXPECT_EQ(resizer.Weight(), 0.0f) << "a NaN would stick for the rest of the race";
}

// The IK pass is called by hand, so no frame has to run. Configure only names the targets; until
// SetEnabled(true) the pass must leave the animator's weights at 0, or the hands would be dragged
// along while the unit runs free.
TEST(UnitHandsIK, HandsFollowTheirTargetsOnlyWhileEnabled) {
  Engine::World world;
  SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
  auto& animator = unit.AddComponent<Engine::Animator>();
  auto& ik = unit.AddComponent<UnitHandsIK>();
  ik.SetContent({&animator});
  SceneObject& left = world.ActiveScene().CreateObject("left");
  SceneObject& right = world.ActiveScene().CreateObject("right");
  // The hands get different x values, so swapped targets would show up in the checks below.
  left.GetTransform().SetPosition({-1.0f, 1.0f, 2.0f});
  right.GetTransform().SetPosition({1.0f, 1.0f, 2.0f});
  world.Birth(unit);
  EXPECT_FALSE(ik.Enabled()) << "hands are free until a barricade takes the unit";
  ik.Configure(left, right);
  ik.OnIKPass(0);
  EXPECT_EQ(animator.GetIKPositionWeight(Engine::AvatarIKGoal::LeftHand), 0.0f);
  ik.SetEnabled(true);
  ik.OnIKPass(0);
  EXPECT_EQ(animator.GetIKPosition(Engine::AvatarIKGoal::LeftHand), Vector3(-1.0f, 1.0f, 2.0f));
  EXPECT_EQ(animator.GetIKPosition(Engine::AvatarIKGoal::RightHand), Vector3(1.0f, 1.0f, 2.0f));
  EXPECT_EQ(animator.GetIKPositionWeight(Engine::AvatarIKGoal::RightHand), 1.0f);
}

// Two skins; the second is worn.
struct FlashFixture : ::testing::Test {
  // Ten milliseconds a frame, so the hundredths of a second used in the flash tests are whole
  // numbers of frames.
  static constexpr float Frame = 0.01f;
  Engine::World world;
  std::shared_ptr<Engine::Material> flash = std::make_shared<Engine::Material>("flash");
  // Filled in the order of creation. With heads it holds body0, head0, body1, head1; without them
  // body0, body1, so own[1] is the worn body only when Build was called with false.
  std::vector<std::shared_ptr<Engine::Material>> own;
  std::vector<Engine::SkinnedMeshRenderer*> bodies;
  std::vector<Engine::MeshRenderer*> heads;
  GrowItemConsumeEffect* effect = nullptr;

  // Call once per test, before using effect. It ends with one frame, so the effect has been
  // through its first frame before a test feeds it.
  void Build(bool withHeads) {
    SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
    GrowItemConsumeEffect::Content content;
    content.effectMaterial = flash;
    for (int s = 0; s < 2; ++s) {
      own.push_back(std::make_shared<Engine::Material>("body" + std::to_string(s)));
      SceneObject& body = unit.CreateChild("body" + std::to_string(s));
      bodies.push_back(&body.AddComponent<Engine::SkinnedMeshRenderer>(MuscleMesh(), own.back()));
      content.bodies.emplace_back(bodies.back());
      // Only skin 1 is left active; that is what makes it the worn one.
      body.SetActive(s == 1);
      if (!withHeads) continue;
      own.push_back(std::make_shared<Engine::Material>("head" + std::to_string(s)));
      SceneObject& head = unit.CreateChild("head" + std::to_string(s));
      heads.push_back(&head.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Sphere(), own.back()));
      content.heads.emplace_back(heads.back());
      head.SetActive(s == 1);
    }
    effect = &unit.AddComponent<GrowItemConsumeEffect>();
    effect->SetContent(std::move(content));
    world.Birth(unit);
    world.RunFrame(Frame);
  }
  // Runs whole frames until s seconds have passed. The small margin absorbs rounding: if five
  // steps of 0.01 add up to a hair under 0.05, a sixth frame would otherwise run.
  void Seconds(double s) {
    const double end = world.GetTime().GameTime() + s - 1e-6;
    while (world.GetTime().GameTime() < end) world.RunFrame(Frame);
  }
};

TEST_F(FlashFixture, APickupDuringAFlashRestartsItAndTheWornSkinReturnsAfterTheLast) {
  Build(true);
  // Taken before the first bite, while the skin still wears its own material.
  const auto body = bodies[1]->SharedMaterial();
  const auto head = heads[1]->SharedMaterial();
  effect->OnConsumed();
  EXPECT_EQ(bodies[1]->SharedMaterial(), flash);
  EXPECT_EQ(heads[1]->SharedMaterial(), flash);
  EXPECT_NE(bodies[0]->SharedMaterial(), flash) << "only the worn skin flashes";
  Seconds(0.05);
  effect->OnConsumed();
  Seconds(0.08);
  EXPECT_EQ(bodies[1]->SharedMaterial(), flash) << "0.13 s after the first, 0.08 after the second";
  Seconds(0.03);
  EXPECT_EQ(bodies[1]->SharedMaterial(), body);
  EXPECT_EQ(heads[1]->SharedMaterial(), head);
}

// No heads are listed at all, yet the body must flash and recover as usual.
TEST_F(FlashFixture, AMissingRendererIsSkipped) {
  Build(false);
  effect->OnConsumed();
  EXPECT_EQ(bodies[1]->SharedMaterial(), flash);
  Seconds(0.15);
  EXPECT_EQ(bodies[1]->SharedMaterial(), own[1]);
}

// The material table is looked up by team colour, so green takes entry 2. Only slot 1 is given to
// the colorizer; slots 0 and 2 must come through untouched.
TEST(SingleMaterialColorizer, OnlyItsSlotTakesTheColoursMaterial) {
  Engine::World world;
  std::vector<std::shared_ptr<Engine::Material>> table;
  for (const char* name : {"red", "blue", "green", "purple"})
    table.push_back(std::make_shared<Engine::Material>(name));
  const auto data = std::make_shared<const ColorizerData>(table);
  SceneObject& o = world.ActiveScene().CreateUnbornObject("item");
  auto& renderer = o.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box(), nullptr);
  const std::vector<std::shared_ptr<Engine::Material>> slots{std::make_shared<Engine::Material>("a"),
                                                             std::make_shared<Engine::Material>("b"),
                                                             std::make_shared<Engine::Material>("c")};
  renderer.SetSharedMaterials(slots);
  auto& colorizer = o.AddComponent<SingleMaterialColorizer>();
  colorizer.SetContent({&renderer, data, 1});
  world.Birth(o);

  colorizer.ColorizeByUnitColor(Core::UnitColor::Green);
  EXPECT_EQ(renderer.SharedMaterials(), (std::vector{slots[0], table[2], slots[2]}));
  colorizer.ColorizeByUnitColor(Core::UnitColor::Common);
  EXPECT_EQ(renderer.SharedMaterials()[1], table[2]) << "no material for the neutral colour: unchanged";
  // Slot 5 does not exist among three. The list must be neither written past its end nor grown to
  // fit.
  colorizer.SetContent({&renderer, data, 5});
  colorizer.ColorizeByUnitColor(Core::UnitColor::Red);
  EXPECT_EQ(renderer.SharedMaterials().size(), 3u) << "a slot the renderer lacks changes nothing";
}

}  // namespace
}  // namespace Tolvane::Units
