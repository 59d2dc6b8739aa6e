/*
 * Turns each request for a mesh into a kind name and a list of floats, which Shape uses as the key
 * to find or generate it. Counts are cast to float to fit the same list. The generating lambdas
 * capture arguments by reference, which works because Shape runs them before it returns.
 */
#include "content/visuals/part_meshes.h"

namespace Tolvane::Content {

using Engine::PrimitiveMesh;

PartMeshes::MeshPtr PartMeshes::Box(Engine::Vector3 size) {
  return Shape("Box", {size.x, size.y, size.z}, [&] { return PrimitiveMesh::Box(size); });
}

PartMeshes::MeshPtr PartMeshes::Sphere(float radius, int segments, int rings) {
  return Shape("Sphere", {radius, static_cast<float>(segments), static_cast<float>(rings)},
               [&] { return PrimitiveMesh::Sphere(radius, segments, rings); });
}

PartMeshes::MeshPtr PartMeshes::Capsule(const Engine::CapsuleShape& shape) {
  // Two capsules that differ in a value missing from this list would get one and the same mesh, so
  // a new field that changes the geometry has to be added here too.
  return Shape("Capsule",
               {shape.radius, shape.height, static_cast<float>(shape.segments),
                static_cast<float>(shape.capRings), static_cast<float>(shape.bodyRings), shape.muscleBulge},
               [&] { return PrimitiveMesh::Capsule(shape); });
}

PartMeshes::MeshPtr PartMeshes::Cylinder(float radius, float height, int segments) {
  return Shape("Cylinder", {radius, height, static_cast<float>(segments)},
               [&] { return PrimitiveMesh::Cylinder(radius, height, segments); });
}

PartMeshes::MeshPtr PartMeshes::Cone(float radius, float height, int segments) {
  return Shape("Cone", {radius, height, static_cast<float>(segments)},
               [&] { return PrimitiveMesh::Cone(radius, height, segments); });
}

PartMeshes::MeshPtr PartMeshes::Torus(float radius, float tube, int segments, int sides) {
  return Shape("Torus", {radius, tube, static_cast<float>(segments), static_cast<float>(sides)},
               [&] { return PrimitiveMesh::Torus(radius, tube, segments, sides); });
}

PartMeshes::MeshPtr PartMeshes::Lathe(std::span<const Engine::Vector2> outline, int segments,
                                      const std::string& name) {
  // The name is part of the key: two lathes of one outline but different names stay apart, as
  // the name is what a mesh is known by in messages.
  std::vector<float> parameters{static_cast<float>(segments)};
  // Points are flattened after the segment count: 24 segments with (0, 1) and (2, 3) give {24, 0,
  // 1, 2, 3}.
  for (const Engine::Vector2& p : outline) parameters.insert(parameters.end(), {p.x, p.y});
  return Shape("Lathe:" + name, std::move(parameters),
               [&] { return PrimitiveMesh::Lathe(outline, segments, name); });
}

}  // namespace Tolvane::Content
