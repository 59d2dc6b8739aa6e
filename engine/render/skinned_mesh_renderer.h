#pragma once
// A mesh renderer whose mesh deforms: its blend shapes are weighted 0..100 (0 is the plain mesh,
// 100 the full offset of the shape). The renderer applies the weights when it draws.
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace Engine {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  static constexpr float MaxBlendShapeWeight = 100.0f;

  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : MeshRenderer(std::move(mesh), std::move(material)) {
    OnMeshChanged();
  }

  int BlendShapeCount() const;
  // 0 for an index the mesh has no shape for.
  float GetBlendShapeWeight(int index) const;
  // Clamped to [0, 100]; an index the mesh has no shape for is ignored.
  void SetBlendShapeWeight(int index, float weight);
  const std::vector<float>& BlendShapeWeights() const { return _weights; }

 protected:
  // Keeps one weight per shape of the new mesh; weights of shapes that remain are kept.
  void OnMeshChanged() override;

 private:
  std::vector<float> _weights;
};

}  // namespace Engine
