/*
 * Passes changes in a scene object's active flag and component list on to the world, which reacts
 * to them.
 */
#include "engine/core/scene_object.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Engine {

SceneObject::SceneObject(Scene& scene, std::string name, bool born)
    : _scene(&scene), _name(std::move(name)), _born(born) {}

SceneObject::~SceneObject() {
  // The object and its components are all marked dead before members are freed, so a Ref to a
  // sibling already tests false during teardown.
  MarkDestroyed();
  for (auto& c : _components) c->MarkDestroyed();
}

World& SceneObject::GetWorld() const { return _scene->GetWorld(); }

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->Parent()) {
    if (!t->GetSceneObject()._activeSelf) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Read before the flag changes, since the world needs the old state.
  const bool was = ActiveInHierarchy();
  _activeSelf = active;
  GetWorld().OnActiveChanged(*this, was);
}

SceneObject& SceneObject::CreateChild(std::string name) {
  return _scene->AddObject(std::move(name), this, _born);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // Must precede OnComponentAttached, as the component reaches its world through its owner.
  component->_owner = this;
  Component& c = *component;
  _components.push_back(std::move(component));
  GetWorld().OnComponentAttached(c);
}

}  // namespace Engine
