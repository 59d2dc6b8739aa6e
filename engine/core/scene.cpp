/*
 * Creates a scene's objects, links them into the transform tree and searches them. The scene owns
 * its objects through _objects, while parent and child links are plain pointers. Both creation
 * calls end in AddObject and differ only in whether the object starts born.
 */
#include "engine/core/scene.h"

namespace Engine {

Scene::Scene(World& world, int buildIndex, std::string name)
    : _world(world), _buildIndex(buildIndex), _name(std::move(name)) {}

Scene::~Scene() {
  // Children before parents, so no transform points at a freed parent while it is torn down.
  while (!_objects.empty()) _objects.pop_back();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  return AddObject(std::move(name), parent, parent ? parent->IsBorn() : true);
}

SceneObject& Scene::CreateUnbornObject(std::string name, SceneObject* parent) {
  return AddObject(std::move(name), parent, false);
}

SceneObject& Scene::AddObject(std::string name, SceneObject* parent, bool born) {
  // A child joins its parent's scene, even when another scene was asked to create it.
  Scene& home = parent ? parent->GetScene() : *this;
  auto object = std::make_unique<SceneObject>(home, std::move(name), born);
  SceneObject& ref = *object;
  if (parent) {
    // Both directions are linked by hand, without SetParent, so OnReparented is not called.
    ref._transform._parent = &parent->GetTransform();
    parent->GetTransform()._children.push_back(&ref._transform);
    ref._container = parent->GetContainer();
  }
  home._objects.push_back(std::move(object));
  return ref;
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : _objects) {
    if (!o->GetTransform().Parent() && !o->IsDestroyPending()) roots.push_back(o.get());
  }
  return roots;
}

SceneObject* Scene::FindObject(std::string_view name) const {
  for (const auto& o : _objects) {
    if (o->Name() == name && !o->IsDestroyPending()) return o.get();
  }
  return nullptr;
}

}  // namespace Engine
