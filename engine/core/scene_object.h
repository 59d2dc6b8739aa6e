#pragma once
// A named node of a scene: a transform, an active flag and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Engine {

class Scene;
class World;
class Container;

class SceneObject final : public Object {
 public:
  SceneObject(Scene& scene, std::string name, bool born);
  ~SceneObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene& GetScene() const { return *_scene; }
  World& GetWorld() const;

  bool ActiveSelf() const { return _activeSelf; }
  // Own flag and every parent's.
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Destruction has been asked for; the object goes at the end of the frame.
  bool IsDestroyPending() const { return _destroyPending; }

  // A new child object in the same scene (unborn while this object is unborn).
  SceneObject& CreateChild(std::string name);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children()) {
      if (T* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object, then each parent in turn.
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &_transform; t; t = t->Parent()) {
      if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // The injection scope this object was filled from (set when it is instantiated through a container).
  Container* GetContainer() const { return _container; }
  void SetContainer(Container* container) { _container = container; }

  bool IsBorn() const { return _born; }

 private:
  friend class World;
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    }
    for (Transform* child : _transform.Children()) {
      child->GetSceneObject().CollectInChildren(out, includeInactive);
    }
  }

  Scene* _scene;
  std::string _name;
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
  Container* _container = nullptr;
  bool _activeSelf = true;
  bool _born;
  bool _destroyPending = false;
  bool _tornDown = false;  // its hooks have run; freed at the end of the destruction pass
};

}  // namespace Engine
