/*
 * Keeps a renderer's meshes and material slots. Each slot has a flag telling whether its material
 * is a private copy, so the material and flag lists must stay equally long; assigning a slot
 * clears its flag.
 */
#include "engine/render/mesh_renderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"

namespace Engine {

// Makes one slot even when the material is null.
MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _materials{std::move(material)}, _ownCopy{false} {}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  _mesh = std::move(mesh);
  // Runs after the assignment, so an override already sees the new mesh.
  OnMeshChanged();
}

void MeshRenderer::SetFarMesh(std::shared_ptr<const Mesh> mesh, float fromDistance) {
  _farMesh = std::move(mesh);
  _farDistance = fromDistance;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  _materials = std::move(materials);
  _ownCopy.assign(_materials.size(), false);
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
  // The function returns a reference, so the null pointer needs an object that outlives the call.
  static const std::shared_ptr<Material> none;
  return _materials.empty() ? none : _materials.front();
}

void MeshRenderer::CheckSlot(int slot) const {
  if (slot < 0 || slot >= MaterialCount()) {
    throw std::out_of_range("renderer on '" + Name() + "': material slot " + std::to_string(slot) + " of " +
                            std::to_string(MaterialCount()));
  }
}

void MeshRenderer::SetSharedMaterial(int slot, std::shared_ptr<Material> material) {
  // Must precede CheckSlot, which would reject slot 0 while there are no slots.
  if (slot == 0 && _materials.empty()) {
    _materials.push_back(nullptr);
    _ownCopy.push_back(false);
  }
  CheckSlot(slot);
  _materials[static_cast<std::size_t>(slot)] = std::move(material);
  _ownCopy[static_cast<std::size_t>(slot)] = false;
}

std::shared_ptr<Material> MeshRenderer::GetMaterialCopy(int slot) {
  CheckSlot(slot);
  const auto i = static_cast<std::size_t>(slot);
  if (!_ownCopy[i]) {
    // An empty slot gets a default material, so the result is never null here.
    _materials[i] = _materials[i] ? _materials[i]->Clone() : std::make_shared<Material>();
    _ownCopy[i] = true;
  }
  return _materials[i];
}

}  // namespace Engine
