/*
 * Places the pieces of a look under a parent: ChildObject creates an object in the parent's own
 * scene and poses it, and AddPart goes through ChildObject, then hangs a mesh renderer on the
 * result and hands back that renderer.
 */
#include "content/visuals/model_parts.h"

#include "engine/core/scene.h"

namespace Tolvane::Content {

Engine::SceneObject& ChildObject(Engine::SceneObject& parent, std::string name, const PartPlacement& at) {
  Engine::SceneObject& object = parent.GetScene().CreateUnbornObject(std::move(name), &parent);
  Engine::Transform& t = object.GetTransform();
  // These are local values, so the child follows when the parent is moved, turned or scaled.
  t.SetLocalPosition(at.position);
  t.SetLocalEulerAngles(at.rotation);
  t.SetLocalScale(at.scale);
  return object;
}

Engine::MeshRenderer& AddPart(Engine::SceneObject& parent, std::string name,
                              std::shared_ptr<const Engine::Mesh> mesh,
                              std::shared_ptr<Engine::Material> material, const PartPlacement& at) {
  return ChildObject(parent, std::move(name), at)
      .AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
}

std::shared_ptr<Engine::Material> PlainMaterial(std::string name, Engine::Color color, float smoothness) {
  auto material = std::make_shared<Engine::Material>(std::move(name), color);
  material->SetSmoothness(smoothness);
  return material;
}

}  // namespace Tolvane::Content
