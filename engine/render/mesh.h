#pragma once
// Triangle geometry for the renderer: vertex positions, normals and texture coordinates, index
// lists split into sub-meshes (one per material slot of the renderer), and optional blend shapes
// (named sets of per-vertex position and normal offsets, weighted 0..100 by a skinned renderer).
//
// Front faces wind clockwise seen from outside in our left-handed frame, so the plain cross
// product (b - a) x (c - a) of a triangle points out of the surface. Mirrored into a right-handed
// frame, as the renderer does, they wind counter-clockwise.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

struct BlendShape {
  std::string name;
  std::vector<Vector3> positionDeltas;  // one per vertex: the full offset at weight 100
  std::vector<Vector3> normalDeltas;    // one per vertex, or empty when normals do not change
};

struct SubMesh {
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
};

class Mesh;

// A mesh that is a unit mesh stretched along its own axes by positive factors: the renderer may
// draw the unit mesh with the stretch folded into the model matrix, so boxes or spheres of many
// sizes share one draw. Empty (no unit) for a mesh that is not one.
struct StretchedUnit {
  std::shared_ptr<const Mesh> unit;
  Vector3 scale = Vector3::One();
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }

  // Vertices. Normals and uvs are either empty or one per position. Setting positions drops
  // blend shapes made for another vertex count.
  void SetPositions(std::vector<Vector3> positions);
  void SetNormals(std::vector<Vector3> normals);
  void SetUVs(std::vector<Vector2> uvs);
  const std::vector<Vector3>& Positions() const { return _positions; }
  const std::vector<Vector3>& Normals() const { return _normals; }
  const std::vector<Vector2>& UVs() const { return _uvs; }
  std::size_t VertexCount() const { return _positions.size(); }

  // Triangles as index triples into the vertices, all in one sub-mesh.
  void SetIndices(std::vector<std::uint32_t> indices);
  // Several sub-meshes, one index list each, stored back to back.
  void SetSubMeshIndices(const std::vector<std::vector<std::uint32_t>>& lists);
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
  std::span<const std::uint32_t> SubMeshIndices(std::size_t subMesh) const;

  // Adds a shape and returns its index. Throws std::invalid_argument when the delta counts do not
  // match the vertex count or the name is taken.
  int AddBlendShape(BlendShape shape);
  int BlendShapeCount() const { return static_cast<int>(_blendShapes.size()); }
  const BlendShape& GetBlendShape(int index) const { return _blendShapes.at(static_cast<std::size_t>(index)); }
  // -1 when there is none.
  int BlendShapeIndex(std::string_view name) const;
  // Positions and normals with the shapes applied at weights 0..100 (one per shape; missing
  // weights count as 0); for a renderer that morphs on the processor, and for tests.
  void ApplyBlendShapes(std::span<const float> weights, std::vector<Vector3>& positions,
                        std::vector<Vector3>& normals) const;

  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  void RecalculateBounds();
  Bounds GetBounds() const { return _bounds; }

  // What unit mesh this one is a stretch of, if any. Any later change to the vertices, normals,
  // triangles or blend shapes forgets it, since the mesh is then no longer that stretch.
  const StretchedUnit& Stretch() const { return _stretch; }
  // Ignored unless `unit` is set and every factor is positive and finite.
  void SetStretch(std::shared_ptr<const Mesh> unit, Vector3 scale);

  // Empty when the mesh is sound, else what is wrong (an index past the vertices, say).
  std::string Validate() const;

  // Counts the edits of the vertices, normals, uvs, triangles and blend shapes, so that a copy
  // made from the mesh (the renderer's GPU buffers) can tell that it is out of date.
  std::uint64_t Revision() const { return _revision; }

 private:
  std::string _name;
  std::vector<Vector3> _positions;
  std::vector<Vector3> _normals;
  std::vector<Vector2> _uvs;
  std::vector<std::uint32_t> _indices;
  std::vector<SubMesh> _subMeshes;
  std::vector<BlendShape> _blendShapes;
  Bounds _bounds;
  StretchedUnit _stretch;
  std::uint64_t _revision = 0;
};

}  // namespace Engine
