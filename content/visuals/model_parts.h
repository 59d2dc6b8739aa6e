#pragma once
// Small helpers the look builders share: an unborn child object placed in its parent, a part
// (a child with a mesh renderer) posed and scaled, and a plain material.
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace Tolvane::Content {

struct PartPlacement {
  Engine::Vector3 position{};
  Engine::Vector3 rotation{};  // Euler degrees
  Engine::Vector3 scale = Engine::Vector3::One();
};

Engine::SceneObject& ChildObject(Engine::SceneObject& parent, std::string name, const PartPlacement& at = {});
Engine::MeshRenderer& AddPart(Engine::SceneObject& parent, std::string name,
                              std::shared_ptr<const Engine::Mesh> mesh,
                              std::shared_ptr<Engine::Material> material, const PartPlacement& at = {});
std::shared_ptr<Engine::Material> PlainMaterial(std::string name, Engine::Color color,
                                                float smoothness = 0.3f);

}  // namespace Tolvane::Content
