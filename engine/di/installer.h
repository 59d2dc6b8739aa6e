#pragma once
// A component that fills the container of its scope. On a template's root it gives every
// instance of the template its own child container; on a scene's root objects it fills the scene
// container; on the project template's root, the project container. The container calls
// InstallBindings once, before any component of the scope is filled.
//
//   class LevelInstaller : public Engine::Installer {
//     void InstallBindings() override {
//       BindSingletonFromInstance(_cameraSwitcher);
//       BindSingletonFromInstance(_level);
//     }
//   };
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/container.h"

namespace Engine {

template <class T>
inline constexpr bool IsRefType = false;
template <class T>
inline constexpr bool IsRefType<Ref<T>> = true;

class Installer : public Component {
 public:
  // Called by the container being built for this installer's scope.
  void Install(Container& container);
  bool IsInstalled() const { return _container != nullptr; }

 protected:
  virtual void InstallBindings() = 0;

  // The container being installed; valid from InstallBindings on.
  Container& GetContainer() const;

  // Binds an existing object under its type, its declared interfaces and any listed here.
  template <class T, class... Extra>
    requires(!std::is_pointer_v<T> && !IsRefType<std::remove_const_t<T>>)
  void BindSingletonFromInstance(T& instance) {
    GetContainer().BindInstance<T, Extra...>(instance);
  }
  // A content reference that was never set is a clear error, not a crash.
  template <class T, class... Extra>
  void BindSingletonFromInstance(T* instance) {
    if (!instance) ThrowMissingInstance(TypeName<T>());
    GetContainer().BindInstance<T, Extra...>(*instance);
  }
  template <class T, class... Extra>
  void BindSingletonFromInstance(const Ref<T>& instance) {
    if (!instance) ThrowMissingInstance(TypeName<T>());
    GetContainer().BindInstance<T, Extra...>(*instance);
  }
  template <class T, class... Deps>
  void BindSingle() {
    GetContainer().BindSingle<T, Deps...>();
  }
  template <class T>
  Container::BindingSyntax<T> Bind() {
    return GetContainer().Bind<T>();
  }

 private:
  [[noreturn]] void ThrowMissingInstance(const std::string& typeName) const;

  Container* _container = nullptr;
};

}  // namespace Engine
