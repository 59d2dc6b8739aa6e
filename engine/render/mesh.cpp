/*
 * Stores triangle geometry and computes what follows from it: bounds, smooth normals, blended
 * vertices and a soundness check. Edits to geometry raise the revision, so copies made elsewhere
 * can tell they are stale, and those that alter the shape also drop the stretch link. Setters for
 * normals, uvs and indices accept lists of any length, so the parts can be replaced one after
 * another; Validate then tells whether they fit together.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void Mesh::SetStretch(std::shared_ptr<const Mesh> unit, Vector3 scale) {
  const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  // A mesh that is its own unit would hold a shared_ptr to itself and never be freed. A refused
  // call also clears a stretch set earlier. The revision stays as it is, because no geometry
  // changes here.
  if (!unit || unit.get() == this || !positive(scale.x) || !positive(scale.y) || !positive(scale.z)) {
    _stretch = {};
    return;
  }
  _stretch = {std::move(unit), scale};
}

void Mesh::SetPositions(std::vector<Vector3> positions) {
  _stretch = {};
  ++_revision;
  _positions = std::move(positions);
  // Compares with the new positions, so it must follow the move. Normals, uvs and indices are kept
  // even when the vertex count changes.
  std::erase_if(_blendShapes, [&](const BlendShape& s) { return s.positionDeltas.size() != _positions.size(); });
  RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  _stretch = {};
  ++_revision;
  _normals = std::move(normals);
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
  // The stretch survives, since texture coordinates do not affect the shape.
  ++_revision;
  _uvs = std::move(uvs);
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
  _stretch = {};
  ++_revision;
  _indices = std::move(indices);
  _subMeshes = {{0, static_cast<std::uint32_t>(_indices.size())}};
}

void Mesh::SetSubMeshIndices(const std::vector<std::vector<std::uint32_t>>& lists) {
  _stretch = {};
  ++_revision;
  _indices.clear();
  _subMeshes.clear();
  for (const auto& list : lists) {
    // The start is the index count so far, so it is taken before the list is appended: lists of 6
    // and 3 indices give {0, 6} and {6, 3}.
    _subMeshes.push_back({static_cast<std::uint32_t>(_indices.size()), static_cast<std::uint32_t>(list.size())});
    _indices.insert(_indices.end(), list.begin(), list.end());
  }
}

std::span<const std::uint32_t> Mesh::SubMeshIndices(std::size_t subMesh) const {
  if (subMesh >= _subMeshes.size()) return {};
  const SubMesh& s = _subMeshes[subMesh];
  // A view into _indices, not a copy: replacing the indices leaves it dangling.
  return std::span<const std::uint32_t>(_indices).subspan(s.indexStart, s.indexCount);
}

int Mesh::AddBlendShape(BlendShape shape) {
  // The checks all come before the first change, so a throw leaves the mesh and its revision
  // untouched.
  if (shape.positionDeltas.size() != _positions.size()) {
    throw std::invalid_argument("mesh '" + _name + "': blend shape '" + shape.name + "' has " +
                                std::to_string(shape.positionDeltas.size()) + " position offsets for " +
                                std::to_string(_positions.size()) + " vertices");
  }
  if (!shape.normalDeltas.empty() && shape.normalDeltas.size() != _positions.size()) {
    throw std::invalid_argument("mesh '" + _name + "': blend shape '" + shape.name + "' has " +
                                std::to_string(shape.normalDeltas.size()) + " normal offsets for " +
                                std::to_string(_positions.size()) + " vertices");
  }
  if (BlendShapeIndex(shape.name) >= 0) {
    throw std::invalid_argument("mesh '" + _name + "': a blend shape is already called '" + shape.name + "'");
  }
  _stretch = {};
  ++_revision;
  _blendShapes.push_back(std::move(shape));
  return static_cast<int>(_blendShapes.size()) - 1;
}

int Mesh::BlendShapeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < _blendShapes.size(); ++i) {
    if (_blendShapes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Mesh::ApplyBlendShapes(std::span<const float> weights, std::vector<Vector3>& positions,
                            std::vector<Vector3>& normals) const {
  // Starts from the unblended mesh, so what the output vectors held before does not matter, and
  // the offsets of several shapes add up.
  positions.assign(_positions.begin(), _positions.end());
  normals.assign(_normals.begin(), _normals.end());
  const std::size_t count = std::min(weights.size(), _blendShapes.size());
  bool normalsMoved = false;
  for (std::size_t s = 0; s < count; ++s) {
    if (!(weights[s] > 0.0f)) continue;  // also skips NaN
    // Weight 50 adds half of each offset; 150 counts as 100.
    const float w = std::min(weights[s], 100.0f) / 100.0f;
    const BlendShape& shape = _blendShapes[s];
    for (std::size_t v = 0; v < positions.size(); ++v) positions[v] += shape.positionDeltas[v] * w;
    if (!shape.normalDeltas.empty() && !normals.empty()) {
      for (std::size_t v = 0; v < normals.size(); ++v) normals[v] += shape.normalDeltas[v] * w;
      normalsMoved = true;
    }
  }
  // Summed offsets change a normal's length. Without any, the stored normals go out exactly as
  // they are.
  if (normalsMoved) {
    for (Vector3& n : normals) n = n.Normalized();
  }
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(_positions.size());
  // Writing the bound as i + 2 avoids unsigned wrap-around on short lists and skips an incomplete
  // last triangle: with 7 indices, i takes 0 and 3.
  for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
    const std::uint32_t a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
    if (a >= _positions.size() || b >= _positions.size() || c >= _positions.size()) continue;
    // The cross product's length is twice the area, which weights the sum.
    const Vector3 n = Vector3::Cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.Normalized();
  _stretch = {};
  ++_revision;
  _normals = std::move(normals);
}

void Mesh::RecalculateBounds() {
  if (_positions.empty()) {
    _bounds = Bounds();
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vector3 lo = _positions.front(), hi = _positions.front();
  for (const Vector3& p : _positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  _bounds = Bounds::FromMinMax(lo, hi);
}

std::string Mesh::Validate() const {
  const std::size_t n = _positions.size();
  if (!_normals.empty() && _normals.size() != n) return "mesh '" + _name + "': normal count differs from vertex count";
  if (!_uvs.empty() && _uvs.size() != n) return "mesh '" + _name + "': uv count differs from vertex count";
  if (_indices.size() % 3 != 0) return "mesh '" + _name + "': index count is not a multiple of 3";
  for (const SubMesh& s : _subMeshes) {
    // The total alone can hide this: sub-meshes of 4 and 2 indices add up to 6, yet neither holds
    // whole triangles.
    if (s.indexCount % 3 != 0) return "mesh '" + _name + "': a sub-mesh's index count is not a multiple of 3";
  }
  for (const std::uint32_t i : _indices) {
    if (i >= n) return "mesh '" + _name + "': index " + std::to_string(i) + " is past the " + std::to_string(n) + " vertices";
  }
  return {};
}

}  // namespace Engine
