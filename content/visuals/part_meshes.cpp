/*
 * Makes meshes through a cache keyed by shape kind and parameters, and keeps beside it, for the
 * curved shapes, a recipe for a coarser cut of the same shape. A recipe calls the public method
 * that made the mesh, with lower counts, so the coarse mesh is cached too and gets a recipe of its
 * own. Recipes hold a pointer to this object and run only when a coarser cut is asked for, so it
 * must still be alive then.
 */
#include "content/visuals/part_meshes.h"

#include <algorithm>
#include <cmath>

namespace Tolvane::Content {

using Engine::PrimitiveMesh;

// The outer min lets a count that starts below the floor stay as it is. With detail 0.5 and least
// 6, 24 gives 12, 8 gives 4 raised to 6, and 5 stays 5.
int PartMeshes::Cut(int count, float detail, int least) {
  const int cut = static_cast<int>(std::lround(static_cast<float>(count) * detail));
  return std::min(count, std::max(least, cut));
}

PartMeshes::MeshPtr PartMeshes::Remember(MeshPtr mesh, std::function<MeshPtr(float)> coarser) {
  // A raw pointer is a sound key because the cache holds the mesh as long as this object lives, so
  // its address is not reused. For a mesh already known, the first recipe stays.
  _coarser.try_emplace(mesh.get(), std::move(coarser));
  return mesh;
}

PartMeshes::MeshPtr PartMeshes::Coarser(const MeshPtr& mesh, float detail) {
  const auto it = mesh ? _coarser.find(mesh.get()) : _coarser.end();
  if (it == _coarser.end()) return nullptr;
  // Copied out: making the coarse mesh adds entries to the map the function lives in.
  const std::function<MeshPtr(float)> make = it->second;
  MeshPtr coarse = make(detail);
  // Equal parameters return the cached pointer, so comparing pointers shows that nothing was cut:
  // a 6 by 4 sphere is at its floors already and gives null.
  return coarse == mesh ? nullptr : coarse;
}

PartMeshes::MeshPtr PartMeshes::Box(Engine::Vector3 size) {
  // No recipe is remembered, so a box has no coarser cut.
  return Shape("Box", {size.x, size.y, size.z}, [&] { return PrimitiveMesh::Box(size); });
}

PartMeshes::MeshPtr PartMeshes::Sphere(float radius, int segments, int rings) {
  return Remember(Shape("Sphere", {radius, static_cast<float>(segments), static_cast<float>(rings)},
                        [&] { return PrimitiveMesh::Sphere(radius, segments, rings); }),
                  [=, this](float d) { return Sphere(radius, Cut(segments, d, 6), Cut(rings, d, 4)); });
}

PartMeshes::MeshPtr PartMeshes::Capsule(const Engine::CapsuleShape& shape) {
  return Remember(
      Shape("Capsule",
            {shape.radius, shape.height, static_cast<float>(shape.segments), static_cast<float>(shape.capRings),
             static_cast<float>(shape.bodyRings), shape.muscleBulge},
            [&] { return PrimitiveMesh::Capsule(shape); }),
      [=, this](float d) {
        // Radius, height, body rings and bulge carry over; at detail 0.5, 12 segments and 4 cap
        // rings become 6 and 2.
        Engine::CapsuleShape coarse = shape;
        coarse.segments = Cut(shape.segments, d, 6);
        coarse.capRings = Cut(shape.capRings, d, 2);
        return Capsule(coarse);
      });
}

PartMeshes::MeshPtr PartMeshes::Cylinder(float radius, float height, int segments) {
  return Remember(Shape("Cylinder", {radius, height, static_cast<float>(segments)},
                        [&] { return PrimitiveMesh::Cylinder(radius, height, segments); }),
                  [=, this](float d) { return Cylinder(radius, height, Cut(segments, d, 6)); });
}

PartMeshes::MeshPtr PartMeshes::Cone(float radius, float height, int segments) {
  return Remember(Shape("Cone", {radius, height, static_cast<float>(segments)},
                        [&] { return PrimitiveMesh::Cone(radius, height, segments); }),
                  [=, this](float d) { return Cone(radius, height, Cut(segments, d, 6)); });
}

PartMeshes::MeshPtr PartMeshes::Torus(float radius, float tube, int segments, int sides) {
  return Remember(Shape("Torus", {radius, tube, static_cast<float>(segments), static_cast<float>(sides)},
                        [&] { return PrimitiveMesh::Torus(radius, tube, segments, sides); }),
                  [=, this](float d) { return Torus(radius, tube, Cut(segments, d, 8), Cut(sides, d, 4)); });
}

PartMeshes::MeshPtr PartMeshes::Lathe(std::span<const Engine::Vector2> outline, int segments,
                                      const std::string& name) {
  // The name is part of the key: two lathes of one outline but different names stay apart, as
  // the name is what a mesh is known by in messages.
  std::vector<float> parameters{static_cast<float>(segments)};
  for (const Engine::Vector2& p : outline) parameters.insert(parameters.end(), {p.x, p.y});
  // The recipe owns a copy of the outline, since the caller's points may be gone when it runs. It
  // lowers only the segments around the axis, never the outline's points.
  return Remember(Shape("Lathe:" + name, std::move(parameters),
                        [&] { return PrimitiveMesh::Lathe(outline, segments, name); }),
                  [=, this, points = std::vector<Engine::Vector2>(outline.begin(), outline.end())](float d) {
                    return Lathe(points, Cut(segments, d, 6), name);
                  });
}

}  // namespace Tolvane::Content
