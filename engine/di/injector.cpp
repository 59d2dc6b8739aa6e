#include "engine/di/injector.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace Engine {

namespace {
// "Level/Track/Grow Item": where the object sits, so the message finds it.
std::string ObjectPath(const SceneObject& object) {
  std::string path = object.Name();
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
    path = t->GetSceneObject().Name() + "/" + path;
  }
  return path;
}
}  // namespace

void Injector::ThrowMissing(const std::string& typeName) const {
  throw InjectionError("cannot fill " + TypeName(typeid(_target)) + " on '" + ObjectPath(_target.GetSceneObject()) +
                       "': no binding for `" + typeName + "` in " + _container.ScopePath());
}

}  // namespace Engine
