// Copies of one mesh go to the GPU in one draw, each in its own place and colour; what cannot
// share a draw (another mesh, another part of the mesh, a body with its shapes weighted in) gets
// its own.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

using Engine::Color;
using Engine::Vector3;

struct InstancedDrawing : OffscreenTest {
  std::shared_ptr<Engine::Mesh> box = Engine::PrimitiveMesh::Box();

  void SetUp() override {
    Engine::SceneObject& camera = world.ActiveScene().CreateObject("Camera");
    camera.AddComponent<Engine::Camera>().SetMain(true);
  }
  Engine::MeshRenderer& Place(std::shared_ptr<Engine::Mesh> mesh, Vector3 at, Color color, Vector3 scale = Vector3::One()) {
    Engine::SceneObject& o = world.ActiveScene().CreateObject("Thing");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(scale);
    auto material = std::make_shared<Engine::Material>("Paint", color);
    material->SetSmoothness(0.0f);
    return o.AddComponent<Engine::MeshRenderer>(std::move(mesh), material);
  }
  std::vector<std::uint32_t> Groups() {
    const auto groups = runner->GetRenderer().MeshGroups();
    return {groups.begin(), groups.end()};
  }
};

// A row of five boxes of one mesh, each its own colour and size, is one draw of five copies, and
// each copy shows where and how it was placed.
TEST_F(InstancedDrawing, CopiesOfOneMeshAreOneDrawInTheirOwnPlacesAndColours) {
  const Color colours[] = {Color::Red(), Color::Green(), Color::Blue(), Color::Red(), Color::Green()};
  for (int i = 0; i < 5; ++i) {
    Place(box, {-1.2f + 0.6f * static_cast<float>(i), 0.0f, 5.0f}, colours[i], Vector3::One() * (0.3f + 0.05f * i));
  }
  const Image& image = Draw(2);
  EXPECT_EQ(Groups(), (std::vector<std::uint32_t>{5}));
  EXPECT_EQ(runner->GetRenderer().DrawCalls(), 1);
  EXPECT_EQ(runner->GetRenderer().Triangles(), 5u * 12u);
  // Each box's centre shows its own colour: the copies did not all take the first one's.
  for (int i = 0; i < 5; ++i) {
    Engine::Camera& camera = *world.FindFirst<Engine::Camera>();
    const Vector3 screen = camera.WorldToScreenPoint({-1.2f + 0.6f * static_cast<float>(i), 0.0f, 5.0f});
    const Rgb c = PixelAt(image, static_cast<int>(screen.x), static_cast<int>(screen.y));
    const Color want = colours[i];
    EXPECT_EQ(c.r > 100, want.r > 0.5f) << "box " << i;
    EXPECT_EQ(c.g > 100, want.g > 0.5f) << "box " << i;
    EXPECT_EQ(c.b > 100, want.b > 0.5f) << "box " << i;
  }
}

TEST_F(InstancedDrawing, WhatCannotShareADrawGetsItsOwn) {
  for (int i = 0; i < 3; ++i) Place(box, {-1.0f + static_cast<float>(i), 0.0f, 6.0f}, Color::Gray());
  Place(Engine::PrimitiveMesh::Sphere(0.3f, 8, 6), {0.0f, 1.0f, 6.0f}, Color::Gray());
  // A body with its muscle shape weighted in: the weights are per draw.
  Engine::CapsuleShape shape;
  shape.muscleBulge = 0.5f;
  const auto capsule = Engine::PrimitiveMesh::Capsule(shape);
  for (float x : {-0.8f, 0.8f}) {
    Engine::SceneObject& body = world.ActiveScene().CreateObject("Body");
    body.GetTransform().SetPosition({x, 0.0f, 4.0f});
    body.GetTransform().SetLocalScale(Vector3::One() * 0.3f);
    auto& skin = body.AddComponent<Engine::SkinnedMeshRenderer>(capsule,
                                                                 std::make_shared<Engine::Material>("Skin", Color::Red()));
    skin.SetBlendShapeWeight(0, 100.0f);
  }
  Draw(2);
  std::vector<std::uint32_t> groups = Groups();
  std::sort(groups.begin(), groups.end());
  // The two bodies alone, the sphere, the three boxes together.
  EXPECT_EQ(groups, (std::vector<std::uint32_t>{1, 1, 1, 3}));
}

// Boxes made at different sizes are drawn as the one unit box stretched: one draw, and a turned,
// stretched box looks just as the same box drawn from its own vertices (its faces lit by normals
// that stay square to them).
TEST_F(InstancedDrawing, BoxesOfManySizesShareTheUnitBoxAndAreLitTheSame) {
  const Vector3 size{1.0f, 0.4f, 0.7f};
  Engine::MeshRenderer& turned = Place(Engine::PrimitiveMesh::Box(size), {0.0f, 0.0f, 4.0f}, Color::Gray());
  turned.GetTransform().SetLocalEulerAngles({30.0f, 40.0f, 0.0f});
  Place(Engine::PrimitiveMesh::Box({0.2f, 0.2f, 0.2f}), {0.0f, 1.0f, 5.0f}, Color::Red());
  const Image stretched = Draw(2);
  EXPECT_EQ(Groups(), (std::vector<std::uint32_t>{2}));

  auto own = Engine::PrimitiveMesh::Box(size);
  own->SetNormals(std::vector<Vector3>(own->Normals()));  // no longer claims to be a stretch
  ASSERT_FALSE(own->Stretch().unit);
  turned.SetMesh(own);
  const Image& plain = Draw(1);
  EXPECT_EQ(Groups().size(), 2u);
  int differing = 0, covered = 0;
  for (int y = 300; y < 660; y += 6) {
    for (int x = 100; x < 440; x += 6) {
      const Rgb a = PixelAt(stretched, x, y), b = PixelAt(plain, x, y);
      const int diff = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      if (diff > 6) ++differing;
      if (a.r < 200) ++covered;
    }
  }
  EXPECT_GT(covered, 200) << "the box fills part of the middle";
  EXPECT_LE(differing, 8) << "only pixels along the edges may round the other way";
}

// A renderer with a far mesh draws it from its distance on, and its own mesh nearer.
TEST_F(InstancedDrawing, AFarMeshStandsInFromItsDistanceOn) {
  const auto fine = Engine::PrimitiveMesh::Sphere(0.5f, 24, 16);
  const auto coarse = Engine::PrimitiveMesh::Sphere(0.5f, 6, 4);
  const std::uint64_t fineTriangles = fine->Indices().size() / 3, coarseTriangles = coarse->Indices().size() / 3;
  Engine::MeshRenderer& near = Place(fine, {0.0f, 0.0f, 5.0f}, Color::Red());
  Engine::MeshRenderer& far = Place(fine, {0.0f, 0.0f, 25.0f}, Color::Red());
  near.SetFarMesh(coarse, 20.0f);
  far.SetFarMesh(coarse, 20.0f);
  Draw(2);
  EXPECT_EQ(runner->GetRenderer().Triangles(), fineTriangles + coarseTriangles);
  far.GetTransform().SetPosition({0.0f, 0.0f, 15.0f});
  Draw(1);
  EXPECT_EQ(runner->GetRenderer().Triangles(), 2 * fineTriangles);
  EXPECT_EQ(Groups(), (std::vector<std::uint32_t>{2})) << "both near: one mesh, one draw";
}


// A mesh whose vertices are changed after it was first drawn is drawn as it now is: its GPU copy
// is made again, not kept from the first draw.
TEST_F(InstancedDrawing, AMeshEditedAfterItsFirstDrawIsDrawnAsEdited) {
  auto mesh = Engine::PrimitiveMesh::Box({0.6f, 0.6f, 0.6f});
  mesh->SetNormals(std::vector<Vector3>(mesh->Normals()));  // its own vertices, not the shared unit box
  Place(mesh, {0.0f, 0.0f, 5.0f}, Color::Red());
  const auto red = [](Rgb c) { return c.r > 100 && c.g < 80 && c.b < 80; };
  const auto at = [](const Image& image, Vector3 p) { return PixelAt(image, static_cast<int>(p.x), static_cast<int>(p.y)); };
  const Image& first = Draw(2);
  Engine::Camera& camera = *world.FindFirst<Engine::Camera>();
  const Vector3 here = camera.WorldToScreenPoint({0.0f, 0.0f, 5.0f});
  const Vector3 there = camera.WorldToScreenPoint({1.0f, 0.0f, 5.0f});
  ASSERT_TRUE(red(at(first, here)));
  ASSERT_FALSE(red(at(first, there)));
  std::vector<Vector3> moved = mesh->Positions();
  for (Vector3& p : moved) p.x += 1.0f;
  mesh->SetPositions(std::move(moved));
  const Image& image = Draw(1);
  EXPECT_FALSE(red(at(image, here))) << "the box left its old place";
  EXPECT_TRUE(red(at(image, there))) << "the box is drawn where its vertices now are";
}


// Opaque meshes go nearest first, so that what stands behind is turned away by the depth test
// before it is shaded: the draw of a shape goes by its nearest copy, whatever order the scene
// lists them in.
TEST_F(InstancedDrawing, DrawsGoNearestFirst) {
  const auto ball = Engine::PrimitiveMesh::Sphere(0.3f, 8, 6);
  for (const float z : {9.0f, 8.0f, 7.0f}) Place(box, {0.5f, 0.0f, z}, Color::Gray());
  Engine::MeshRenderer& sphere = Place(ball, {-0.5f, 0.0f, 12.0f}, Color::Red());
  Draw(2);
  EXPECT_EQ(Groups(), (std::vector<std::uint32_t>{3, 1})) << "the boxes' nearest copy is nearer";
  sphere.GetTransform().SetPosition({-0.5f, 0.0f, 4.0f});
  Draw(1);
  EXPECT_EQ(Groups(), (std::vector<std::uint32_t>{1, 3})) << "now the sphere is";
}

}  // namespace
}  // namespace Tolvane::App::Testing
