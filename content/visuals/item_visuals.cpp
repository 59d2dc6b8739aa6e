#include "content/visuals/item_visuals.h"

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/primitive_mesh.h"

namespace Tolvane::Content {
namespace {

using CoreLogic::GrowItemType;
using Engine::Color;
using Engine::Vector3;

Engine::SceneObject& Child(Engine::SceneObject& parent, std::string name, Vector3 position = {}) {
  Engine::SceneObject& object = parent.GetScene().CreateUnbornObject(std::move(name), &parent);
  object.GetTransform().SetLocalPosition(position);
  return object;
}

std::shared_ptr<Engine::Material> Plain(const char* name, Color color) {
  return std::make_shared<Engine::Material>(name, color);
}

}  // namespace

std::vector<GrowItemModel> BuildGrowItemModels(Engine::SceneObject& item) {
  std::vector<GrowItemModel> out;
  const auto neutral = Plain("ItemNeutral", {0.93f, 0.93f, 0.9f, 1.0f});
  for (int t = 0; t < static_cast<int>(CoreLogic::GROW_ITEM_TYPE_NAMES.size()); ++t) {
    const auto type = static_cast<GrowItemType>(t);
    Engine::SceneObject& model = Child(item, std::string(CoreLogic::ToString(type)), {0.0f, 0.35f, 0.0f});
    // Each model is a coloured body; the real shapes per type come with the item art.
    auto& renderer = model.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Sphere(0.3f), neutral);
    out.push_back({type, &model, &renderer, 0});
  }
  return out;
}

Engine::SceneObject& BuildNeutralItemModel(Engine::SceneObject& item) {
  Engine::SceneObject& model = Child(item, "NeutralModel", {0.0f, 0.25f, 0.0f});
  model.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({0.4f, 0.4f, 0.4f}),
                                           Plain("NeutralItem", {0.95f, 0.95f, 0.92f, 1.0f}));
  return model;
}

Engine::SceneObject& BuildCoinModel(Engine::SceneObject& item) {
  Engine::SceneObject& model = Child(item, "CoinModel", {0.0f, 0.5f, 0.0f});
  model.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  model.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(0.3f, 0.08f),
                                           Plain("Coin", {1.0f, 0.8f, 0.15f, 1.0f}));
  return model;
}

Engine::SceneObject& BuildKeyModel(Engine::SceneObject& item) {
  const auto gold = Plain("Key", {1.0f, 0.78f, 0.2f, 1.0f});
  Engine::SceneObject& model = Child(item, "KeyModel", {0.0f, 0.5f, 0.0f});
  Child(model, "Bow", {0.0f, 0.18f, 0.0f})
      .AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Sphere(0.14f), gold);
  Child(model, "Blade", {0.0f, -0.1f, 0.0f})
      .AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({0.07f, 0.4f, 0.05f}), gold);
  return model;
}

}  // namespace Tolvane::Content
