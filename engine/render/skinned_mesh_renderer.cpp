/*
 * Keeps a weight list beside the mesh's blend shapes. The mesh can gain shapes later, so the list
 * may be shorter than the shape count.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <cmath>

namespace Engine {

int SkinnedMeshRenderer::BlendShapeCount() const {
  const auto& mesh = GetMesh();
  return mesh ? mesh->BlendShapeCount() : 0;
}

// A shape without a stored weight yet reads as 0.
float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < _weights.size() && index < BlendShapeCount()
             ? _weights[static_cast<std::size_t>(index)]
             : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= BlendShapeCount()) return;
  // The mesh may have gained shapes since it was assigned.
  if (static_cast<std::size_t>(index) >= _weights.size()) _weights.resize(static_cast<std::size_t>(index) + 1, 0.0f);
  // NaN and infinity become 0, so an infinite weight isn't clamped to the maximum.
  _weights[static_cast<std::size_t>(index)] = std::isfinite(weight) ? Mathf::Clamp(weight, 0.0f, MaxBlendShapeWeight) : 0.0f;
}

void SkinnedMeshRenderer::OnMeshChanged() {
  const auto& mesh = GetMesh();
  _weights.resize(mesh ? static_cast<std::size_t>(mesh->BlendShapeCount()) : 0, 0.0f);
}

}  // namespace Engine
