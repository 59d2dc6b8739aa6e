#pragma once
// A level's objects as its template makes them, not yet alive: enough to look at what the
// template laid out without running a race.
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/template.h"

namespace Tolvane::Testing {

struct UnbornLevel {
  Engine::World world;
  Engine::SceneObject* root = nullptr;
  explicit UnbornLevel(const Engine::Template& level) {
    root = &world.ActiveScene().CreateUnbornObject(level.name);
    level.build(*root);
  }
  template <class T>
  std::vector<T*> All() {
    return root->GetComponentsInChildren<T>(true);
  }
};

}  // namespace Tolvane::Testing
