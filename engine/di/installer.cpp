/*
 * Runs an installer's bindings against the container it is handed.
 */
#include "engine/di/installer.h"

#include "engine/core/scene_object.h"

namespace Engine {

void Installer::Install(Container& container) {
  // Set before InstallBindings, whose binding helpers go through GetContainer, and that throws
  // while the pointer is null.
  _container = &container;
  InstallBindings();
}

Container& Installer::GetContainer() const {
  if (!_container) throw InjectionError(TypeName(typeid(*this)) + " on '" + Name() + "' is not being installed");
  return *_container;
}

void Installer::ThrowMissingInstance(const std::string& typeName) const {
  throw InjectionError(TypeName(typeid(*this)) + " on '" + Name() + "': the `" + typeName +
                       "` to bind is not set");
}

}  // namespace Engine
