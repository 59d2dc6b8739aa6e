/*
 * Checks how renderers share materials, how they hold blend shape weights, and how colours are
 * parsed and mixed. The renderers made by the fixture's helper start with the same material
 * object, so a change through one handle is seen by the others until a slot receives its own copy.
 * Out-of-range input is covered too: a bad material slot throws, while a bad blend shape index is
 * ignored and reads as zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Engine {
namespace {

struct RendererTest : ::testing::Test {
  World world;
  std::shared_ptr<Material> red = std::make_shared<Material>("red", Color::Red());
  std::shared_ptr<const Mesh> box = PrimitiveMesh::Box();
  MeshRenderer& Make(const char* name) {
    return world.ActiveScene().CreateObject(name).AddComponent<MeshRenderer>(box, red);
  }
};

TEST_F(RendererTest, SharedMaterialChangesShowEverywhereAndACopyStandsAlone) {
  MeshRenderer& a = Make("a");
  MeshRenderer& b = Make("b");
  red->SetColor(Color::Yellow());
  EXPECT_EQ(a.SharedMaterial()->GetColor(), Color::Yellow());
  EXPECT_EQ(b.SharedMaterial()->GetColor(), Color::Yellow());

  // Asking for a copy also puts it in the slot: SharedMaterial then returns the copy's blue, while
  // the other renderer keeps the original.
  const std::shared_ptr<Material> own = a.GetMaterialCopy(0);
  EXPECT_NE(own, red);
  EXPECT_EQ(a.GetMaterialCopy(0), own);  // asked again: the same copy
  own->SetColor(Color::Blue());
  EXPECT_EQ(a.SharedMaterial()->GetColor(), Color::Blue());
  EXPECT_EQ(b.SharedMaterial()->GetColor(), Color::Yellow());
  EXPECT_EQ(red->GetColor(), Color::Yellow());
  red->SetColor(Color::Green());
  EXPECT_EQ(a.SharedMaterial()->GetColor(), Color::Blue());  // no longer shared

  a.SetSharedMaterial(red);  // assigning the slot shares again
  EXPECT_EQ(a.SharedMaterial(), red);
  // Reassigning the slot dropped the earlier copy, so this request has to make a new one.
  EXPECT_NE(a.GetMaterialCopy(0), red);

  const auto clone = red->Clone();
  // Smoothness is capped at 1, so 2 is stored as 1; the original keeps its 0.5, which shows that
  // the clone has state of its own.
  clone->SetSmoothness(2.0f);
  EXPECT_FLOAT_EQ(clone->Smoothness(), 1.0f);
  EXPECT_FLOAT_EQ(red->Smoothness(), 0.5f);
}

TEST_F(RendererTest, ReplacingOneSlotOfTheArrayLeavesTheOthers) {
  MeshRenderer& r = Make("item");
  const auto body = std::make_shared<Material>("body");
  const auto trim = std::make_shared<Material>("trim");
  const auto green = std::make_shared<Material>("green", Color::Green());
  r.SetSharedMaterials({body, red, trim});
  // The list is a local copy, so editing it changes nothing on the renderer until it is handed
  // back.
  std::vector<std::shared_ptr<Material>> slots = r.SharedMaterials();  // how a colouriser does it
  slots[1] = green;
  r.SetSharedMaterials(slots);
  EXPECT_EQ(r.SharedMaterials(), (std::vector<std::shared_ptr<Material>>{body, green, trim}));
  // With three slots the valid indices are 0 to 2; 3 is the first one past the end.
  EXPECT_THROW(r.SetSharedMaterial(3, red), std::out_of_range);
  EXPECT_THROW(r.GetMaterialCopy(-1), std::out_of_range);
}

TEST_F(RendererTest, BlendShapeWeightsAreClampedToZeroToHundred) {
  // The muscle bulge gives the capsule its single blend shape, so index 0 is the only valid one
  // below.
  const auto body = PrimitiveMesh::Capsule({.muscleBulge = 0.3f});
  auto& skin = world.ActiveScene().CreateObject("body").AddComponent<SkinnedMeshRenderer>(body, red);
  ASSERT_EQ(skin.BlendShapeCount(), 1);
  struct Case {
    int index;
    float weight;
    float expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN needs its own case because every ordered comparison with it is false, so a plain min/max
  // clamp could let it through; it must end as 0. Indices 1 and -1 lie on either side of the valid
  // range.
  for (const Case c : {Case{0, 50, 50}, Case{0, 130, 100}, Case{0, -20, 0}, Case{0, 100, 100},
                       Case{0, nan, 0}, Case{1, 40, 0}, Case{-1, 40, 0}}) {
    skin.SetBlendShapeWeight(c.index, c.weight);
    EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(c.index), c.expected) << c.index << " " << c.weight;
  }
  skin.SetMesh(box);  // no shapes: nothing to weigh
  EXPECT_EQ(skin.BlendShapeCount(), 0);
  EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(0), 0.0f);
}

TEST(Color, ParsesHexAndRejectsAnythingElse) {
  EXPECT_EQ(Color::FromHex("#FF0000"), Color::Red());
  // The hash is optional, lower case is accepted, and a fourth pair is alpha: hex 80 is 128, so
  // 128/255.
  EXPECT_EQ(Color::FromHex("00ff0080"), (Color{0, 1, 0, 128.0f / 255.0f}));
  // Covers five and seven digits, letters outside hex, and a space inside an otherwise
  // six-character string.
  for (const char* bad : {"", "#", "#12345", "#1234567", "GG0000", "#FF00001", "FF 000"}) {
    EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
  }
  // The factor is capped at 1, so 2 gives the end colour instead of overshooting it.
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace Engine
