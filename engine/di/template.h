#pragma once
// A template (prefab): a named builder that fills an unborn root object with children, components
// and their content values. Instantiate it through a Container so the tree is injected first.
#include <functional>
#include <string>

namespace Engine {

class SceneObject;

struct Template {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

}  // namespace Engine
