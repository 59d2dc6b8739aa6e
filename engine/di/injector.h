#pragma once
// What a component's Inject function is handed: it names the component's injected fields and
// injection methods, and fills them from the component's scope.
//
//   void Inject(Engine::Injector& in) override {
//     in.Field(_level);                        // Level*      — required
//     in.Field(_barricade);                    // Ref<Barricade>
//     in.OptionalField(_camera);               // stays nullptr when unbound
//     in.Method(this, &GrowItem::Construct);   // Construct(LevelConfig&) with resolved arguments
//   }
//
// A missing binding is an InjectionError naming the type, the component and its object.
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/di/container.h"

namespace Engine {

class Component;

class Injector {
 public:
  Injector(Container& container, Component& target) : _container(container), _target(target) {}

  // The scope the component is filled from.
  Container& GetContainer() const { return _container; }

  template <class T>
  void Field(T*& field) {
    field = &Require<T>();
  }
  template <class T>
  void Field(Ref<T>& field) {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> fields hold scene objects or components");
    field = Ref<T>(&Require<T>());
  }
  template <class T>
  void OptionalField(T*& field) {
    field = _container.TryResolve<std::remove_const_t<T>>();
  }

  // Calls the method with each parameter (T& or T*) resolved, in the order of the parameters.
  template <class C, class... Args>
  void Method(C* self, void (C::*method)(Args...)) {
    static_assert((Injectable<Args> && ...), "injection method parameters are T& or T*");
    std::tuple<Args...> args{Argument<Args>()...};  // braces: resolved in the order written
    std::apply([&](Args... a) { (self->*method)(std::forward<Args>(a)...); }, std::move(args));
  }

 private:
  template <class P>
  static constexpr bool Injectable = std::is_lvalue_reference_v<P> || std::is_pointer_v<P>;

  template <class P>
  P Argument() {
    if constexpr (std::is_pointer_v<P>) {
      return &Require<std::remove_pointer_t<P>>();
    } else {
      return Require<std::remove_reference_t<P>>();
    }
  }

  template <class T>
  T& Require() {
    using Plain = std::remove_cv_t<T>;
    if (Plain* found = _container.TryResolve<Plain>()) return *found;
    ThrowMissing(TypeName<Plain>());
  }
  [[noreturn]] void ThrowMissing(const std::string& typeName) const;

  Container& _container;
  Component& _target;
};

}  // namespace Engine
