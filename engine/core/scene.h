#pragma once
// One loaded scene: the objects it owns, in creation order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace Engine {

class World;
class Container;

class Scene {
 public:
  Scene(World& world, int buildIndex, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  World& GetWorld() const { return _world; }
  int BuildIndex() const { return _buildIndex; }
  const std::string& Name() const { return _name; }

  // A new object; born (live) at once unless its parent is still being built from a template.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A new object that stays unborn until World::Birth: templates and scene builders fill
  // such trees, injection runs, and only then do the hooks start.
  SceneObject& CreateUnbornObject(std::string name, SceneObject* parent = nullptr);

  std::vector<SceneObject*> RootObjects() const;
  // First object of that name anywhere in the scene (active or not), or nullptr.
  SceneObject* FindObject(std::string_view name) const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }

  // The injection scope of the scene, when it has one.
  Container* GetContainer() const { return _container; }
  void SetContainer(Container* container) { _container = container; }
  // Keeps an object alive for as long as the scene (the scene's injection scope, for instance).
  void Own(std::shared_ptr<void> resource) { _owned.push_back(std::move(resource)); }

 private:
  friend class World;
  friend class SceneObject;
  SceneObject& AddObject(std::string name, SceneObject* parent, bool born);

  World& _world;
  int _buildIndex;
  std::string _name;
  std::vector<std::unique_ptr<SceneObject>> _objects;
  Container* _container = nullptr;
  std::vector<std::shared_ptr<void>> _owned;
};

}  // namespace Engine
