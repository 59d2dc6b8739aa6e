#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/primitive_mesh.h"

namespace Engine {
namespace {

struct MeshCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  std::size_t vertices;
  std::size_t indices;
  Vector3 size;
};

TEST(PrimitiveMesh, CountsNormalsWindingAndBoundsAgree) {
  // Segment counts are multiples of four so that the rings reach the bounds on both axes.
  // Capsule: 2 * 4 cap rings + 3 body rings + 1 = 12 rings, 11 bands, two of them at the poles.
  const std::vector<MeshCase> cases = {
      {"box",
       [] {
         return PrimitiveMesh::Box({1, 2, 3});
       },
       24,
       36,
       {1, 2, 3}},
      {"sphere", [] { return PrimitiveMesh::Sphere(0.5f, 8, 4); }, 5 * 9, 6 * 8 * 3, {1, 1, 1}},
      {"capsule",
       [] {
         return PrimitiveMesh::Capsule(
             {.radius = 0.5f, .height = 3.0f, .segments = 8, .capRings = 4, .bodyRings = 3});
       },
       12 * 9,
       3 * 8 * (2 * 11 - 2),
       {1, 3, 1}},
      {"round capsule",
       [] { return PrimitiveMesh::Capsule({.radius = 1.0f, .height = 2.0f, .segments = 8, .capRings = 3}); },
       7 * 9,
       3 * 8 * (2 * 6 - 2),
       {2, 2, 2}},
      {"cylinder",
       [] { return PrimitiveMesh::Cylinder(0.5f, 2.0f, 12); },
       2 * 13 + 2 * 14,
       12 * 12,
       {1, 2, 1}},
      {"plane", [] { return PrimitiveMesh::Plane(4.0f, 2.0f, 3); }, 16, 6 * 9, {4, 0, 2}},
      // Cone: apex and base rings, then the base's centre and rim.
      {"cone", [] { return PrimitiveMesh::Cone(0.5f, 1.0f, 8); }, 2 * 9 + 10, 3 * 8 * 2, {1, 1, 1}},
      // Disc: per wedge two faces of a centre and three rim points; the rim band's 9 pairs.
      {"disc", [] { return PrimitiveMesh::Disc(0.5f, 0.1f, 4, 2); }, 4 * 2 * 4 + 2 * 9, 4 * 2 * 2 * 3 + 8 * 6,
       {1, 1, 0.1f}},
      {"torus", [] { return PrimitiveMesh::Torus(0.5f, 0.1f, 8, 4); }, 5 * 9, 3 * 8 * 2 * 4, {1.2f, 0.2f, 1.2f}},
      // A flat top with a sharp rim, a bulge and a pointed bottom: the repeated point adds no band.
      {"lathe",
       [] {
         const Vector2 outline[] = {{0, 0.5f}, {0.3f, 0.5f}, {0.3f, 0.5f}, {0.5f, 0}, {0.3f, -0.5f}, {0, -0.5f}};
         return PrimitiveMesh::Lathe(outline, 8);
       },
       6 * 9,
       3 * 8 * (1 + 2 + 2 + 1),
       {1, 1, 1}},
  };
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mesh = c.make();
    EXPECT_EQ(mesh->Validate(), "");
    EXPECT_EQ(mesh->VertexCount(), c.vertices);
    EXPECT_EQ(mesh->Indices().size(), c.indices);
    ASSERT_EQ(mesh->Normals().size(), mesh->VertexCount());
    ASSERT_EQ(mesh->UVs().size(), mesh->VertexCount());
    for (const Vector3& n : mesh->Normals()) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-5f);
    for (const Vector2& uv : mesh->UVs()) {
      EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f);
    }
    // Every triangle has area and faces the way its vertex normals point (clockwise from outside).
    const auto& p = mesh->Positions();
    const auto& n = mesh->Normals();
    const auto& idx = mesh->Indices();
    int wrong = 0;
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      const Vector3 face = Vector3::Cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
      const Vector3 normal = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
      if (face.Magnitude() < 1e-7f || Vector3::Dot(face, normal) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    const Vector3 size = mesh->GetBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    EXPECT_NEAR(mesh->GetBounds().center.Magnitude(), 0.0f, 1e-4f);
  }
}

// Boxes, spheres, cylinders and cones of any size are stretches of one unit mesh per cut: the
// unit stretched by the factors lands on the mesh's own vertices, with normals square to the
// stretched surface, and a mesh that is changed afterwards no longer claims to be one.
TEST(PrimitiveMesh, SizedPrimitivesAreStretchesOfOneSharedUnit) {
  const std::vector<std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>>> pairs = {
      {PrimitiveMesh::Box({2.0f, 0.5f, 3.0f}), PrimitiveMesh::Box({0.2f, 4.0f, 1.0f})},
      {PrimitiveMesh::Sphere(0.3f, 10, 6), PrimitiveMesh::Sphere(2.0f, 10, 6)},
      {PrimitiveMesh::Cylinder(0.2f, 3.0f, 12), PrimitiveMesh::Cylinder(1.5f, 0.1f, 12)},
      {PrimitiveMesh::Cone(0.4f, 2.0f, 9), PrimitiveMesh::Cone(3.0f, 0.5f, 9)},
  };
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(a->Name());
    ASSERT_TRUE(a->Stretch().unit);
    EXPECT_EQ(a->Stretch().unit, b->Stretch().unit) << "one unit for every size of one cut";
    for (const Mesh* mesh : {a.get(), b.get()}) {
      const Mesh& unit = *mesh->Stretch().unit;
      const Vector3 k = mesh->Stretch().scale;
      ASSERT_EQ(unit.VertexCount(), mesh->VertexCount());
      ASSERT_EQ(unit.Indices(), mesh->Indices());
      for (std::size_t v = 0; v < unit.VertexCount(); ++v) {
        const Vector3 p = Vector3::Scale(unit.Positions()[v], k);
        EXPECT_LT((p - mesh->Positions()[v]).Magnitude(), 1e-4f) << "vertex " << v;
        // Normals go through the inverse of the stretch.
        const Vector3 n = Vector3(unit.Normals()[v].x / k.x, unit.Normals()[v].y / k.y, unit.Normals()[v].z / k.z);
        EXPECT_LT((n.Normalized() - mesh->Normals()[v]).Magnitude(), 1e-4f) << "normal " << v;
      }
    }
  }
  EXPECT_NE(PrimitiveMesh::Sphere(1.0f, 10, 6)->Stretch().unit, PrimitiveMesh::Sphere(1.0f, 12, 6)->Stretch().unit);

  auto changed = PrimitiveMesh::Box({1.0f, 2.0f, 3.0f});
  changed->RecalculateNormals();
  EXPECT_FALSE(changed->Stretch().unit);
  auto shaped = PrimitiveMesh::Cylinder();
  PrimitiveMesh::AddMuscleBlendShape(*shaped, 0.5f);
  EXPECT_FALSE(shaped->Stretch().unit) << "a mesh with a shape of its own is drawn as itself";
  EXPECT_FALSE(PrimitiveMesh::Box({1.0f, 0.0f, 1.0f})->Stretch().unit) << "a flat box has no stretch to undo";
}

TEST(PrimitiveMesh, DiscWedgesAreSubMeshesCentredOnTheirAngles) {
  const auto mesh = PrimitiveMesh::Disc(1.0f, 0.2f, 10, 3);
  ASSERT_EQ(mesh->SubMeshes().size(), 11u);
  for (std::size_t k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    Vector3 sum{};
    const auto indices = mesh->SubMeshIndices(k);
    ASSERT_EQ(indices.size(), 2u * 3u * 3u);
    for (const std::uint32_t i : indices) sum = sum + mesh->Positions()[i];
    const Vector3 centre = sum * (1.0f / static_cast<float>(indices.size()));
    // Turned from +Y towards -X by 36 degrees per wedge.
    const float angle = std::atan2(-centre.x, centre.y) * 180.0f / 3.14159265f;
    const float expected = static_cast<float>(k) * 36.0f;
    EXPECT_NEAR(std::remainder(angle - expected, 360.0f), 0.0f, 0.01f);
  }
  EXPECT_EQ(mesh->SubMeshIndices(10).size(), 10u * 3u * 6u);
}

TEST(PrimitiveMesh, LatheKeepsSharpEdgesAtRepeatedPoints) {
  const Vector2 outline[] = {{0, 0.5f}, {0.3f, 0.5f}, {0.3f, 0.5f}, {0.3f, -0.5f}};
  const auto mesh = PrimitiveMesh::Lathe(outline, 4);
  // Rings of five vertices: the lid's rim faces up, the wall's top faces out.
  EXPECT_NEAR(mesh->Normals()[5].y, 1.0f, 1e-5f);
  EXPECT_NEAR(mesh->Normals()[10].y, 0.0f, 1e-5f);
  EXPECT_EQ(PrimitiveMesh::Lathe(std::span<const Vector2>(outline, 1))->VertexCount(), 0u);
}

TEST(PrimitiveMesh, CombinePlacesPiecesInTheirSubMeshesWithNormalsSquareToTheStretch) {
  const std::shared_ptr<const Mesh> box = PrimitiveMesh::Box();
  const MeshPiece pieces[] = {
      {.mesh = box, .position = {2, 0, 0}, .subMesh = 2},
      {.mesh = nullptr, .subMesh = 1},
      // Flattened and turned a quarter about Z: its top (+Y) now faces -X.
      {.mesh = box, .rotation = Quaternion::Euler(0, 0, 90), .scale = {1, 0.2f, 1}, .subMesh = 0},
  };
  const auto mesh = PrimitiveMesh::Combine(pieces);
  EXPECT_EQ(mesh->Validate(), "");
  ASSERT_EQ(mesh->SubMeshes().size(), 3u);
  EXPECT_EQ(mesh->SubMeshIndices(0).size(), 36u);
  EXPECT_EQ(mesh->SubMeshIndices(1).size(), 0u);
  EXPECT_EQ(mesh->SubMeshIndices(2).size(), 36u);
  EXPECT_EQ(mesh->VertexCount(), 48u);
  EXPECT_NEAR(mesh->GetBounds().Max().x, 2.5f, 1e-5f);
  EXPECT_NEAR(mesh->GetBounds().Min().x, -0.1f, 1e-5f);
  // The second box's up face (vertices 8..11 of a box) points along -X.
  const Vector3 n = mesh->Normals()[24 + 8];
  EXPECT_NEAR(n.x, -1.0f, 1e-5f);
}

TEST(PrimitiveMesh, MuscleShapeSwellsTheMiddleAndLeavesTheEnds) {
  const float bulge = 0.4f;
  const auto body = PrimitiveMesh::Capsule(
      {.radius = 0.5f, .height = 2.0f, .segments = 12, .bodyRings = 8, .muscleBulge = bulge});
  ASSERT_EQ(body->BlendShapeIndex(PrimitiveMesh::MuscleShapeName), 0);
  std::vector<Vector3> positions, normals;
  for (const float weight : {0.0f, 50.0f, 100.0f}) {
    const std::vector<float> weights{weight};
    body->ApplyBlendShapes(weights, positions, normals);
    float widest = 0.0f, topMove = 0.0f;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const Vector3 before = body->Positions()[i];
      const float radial = std::hypot(positions[i].x, positions[i].z);
      if (std::fabs(before.y) < 1e-4f) widest = std::max(widest, radial);  // half height
      if (before.y > 0.99f) topMove = std::max(topMove, (positions[i] - before).Magnitude());
      EXPECT_FLOAT_EQ(positions[i].y, before.y);
      EXPECT_NEAR(normals[i].Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(widest, 0.5f * (1.0f + bulge * weight / 100.0f), 1e-4f) << weight;
    EXPECT_LT(topMove, 1e-3f) << weight;
  }
  // On the lower half the swollen surface leans out going up, so its normals tilt downwards.
  body->ApplyBlendShapes(std::vector<float>{100.0f}, positions, normals);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vector3 before = body->Positions()[i];
    if (before.y < -0.2f && before.y > -0.4f && std::fabs(body->Normals()[i].y) < 1e-4f) {
      EXPECT_LT(normals[i].y, 0.0f);
    }
  }
}

TEST(Mesh, BlendShapesMustMatchTheVertices) {
  Mesh mesh("quad");
  mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  mesh.SetIndices({0, 1, 2});
  EXPECT_THROW(mesh.AddBlendShape({"short", {{0, 0, 0}}, {}}), std::invalid_argument);
  EXPECT_EQ(mesh.AddBlendShape({"lift", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {}}), 0);
  EXPECT_THROW(mesh.AddBlendShape({"lift", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}}), std::invalid_argument);
  mesh.SetIndices({0, 1, 3});
  EXPECT_NE(mesh.Validate().find("index 3"), std::string::npos);
  mesh.SetPositions({{0, 0, 0}});  // another vertex count: the shape no longer fits and goes
  EXPECT_EQ(mesh.BlendShapeCount(), 0);
}

}  // namespace
}  // namespace Engine
