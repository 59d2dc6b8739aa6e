#pragma once
// Draws a mesh at its object's transform: sub-mesh i with material slot i. The materials are
// shared (a change to one shows on every renderer that uses it); GetMaterialCopy gives a slot a
// material of its own. The renderer skips a disabled component or an inactive object.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

  const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  // A coarser cut of the mesh with the same sub-meshes, drawn in its place from `fromDistance`
  // away from the camera on (null: the mesh at every distance).
  void SetFarMesh(std::shared_ptr<const Mesh> mesh, float fromDistance);
  const std::shared_ptr<const Mesh>& MeshSeenFrom(float distance) const {
    return _farMesh && distance >= _farDistance ? _farMesh : _mesh;
  }

  // The material array, one slot per sub-mesh (a slot may be empty).
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  int MaterialCount() const { return static_cast<int>(_materials.size()); }
  // Slot 0, or null without slots.
  const std::shared_ptr<Material>& SharedMaterial() const;
  // Slot i shares `material` from now on. Throws std::out_of_range outside [0, MaterialCount()),
  // except that slot 0 of a renderer without slots is created.
  void SetSharedMaterial(int slot, std::shared_ptr<Material> material);
  void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(0, std::move(material)); }
  // Slot i's material of its own: on the first call a copy of the shared one replaces it in the
  // slot; later calls return the same copy until the slot is assigned again. Throws
  // std::out_of_range outside [0, MaterialCount()).
  std::shared_ptr<Material> GetMaterialCopy(int slot = 0);

 protected:
  virtual void OnMeshChanged() {}

 private:
  void CheckSlot(int slot) const;

  std::shared_ptr<const Mesh> _mesh;
  std::shared_ptr<const Mesh> _farMesh;
  float _farDistance = 0.0f;
  std::vector<std::shared_ptr<Material>> _materials;
  std::vector<bool> _ownCopy;  // per slot: holds a copy made by GetMaterialCopy
};

}  // namespace Engine
