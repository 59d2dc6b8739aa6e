#pragma once
// A scope of shared services. Bindings map a type to one object: an existing one (BindInstance) or
// one the container makes on the first request and owns (Bind<T>().AsSingle()). Lookups start
// here and walk outwards through the parents; a binding here hides a parent's binding of the same
// type. Resolving `Container` itself gives the container asked, so a component receives the
// container of its own scope.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/di/injection_error.h"
#include "engine/di/interfaces.h"
#include "engine/di/template.h"
#include "engine/util/type_name.h"

namespace Engine {

class Component;
class World;

class Container {
 public:
  // How a type is bound: `Bind<T>().AsSingle()`, `Bind<T>().AsSingle<PreferenceStore>()`,
  // `Bind<PreferenceStore>().To<MemoryPreferenceStore>().AsSingle()`, `Bind<T>().FromInstance(t)`.
  // Bindings are registered under Contract and the interfaces Contract declares.
  template <class Contract, class Concrete = Contract>
  class [[nodiscard]] BindingSyntax {
   public:
    explicit BindingSyntax(Container& container) : _container(container) {}

    template <class Impl>
    BindingSyntax<Contract, Impl> To() {
      static_assert(std::is_convertible_v<Impl*, Contract*>, "To<Impl>: Impl must derive from the bound type");
      return BindingSyntax<Contract, Impl>(_container);
    }
    // One instance in this container, made on the first request as Concrete(deps...), each
    // dependency resolved from this container (left to right) and passed by reference.
    template <class... Deps>
    void AsSingle() {
      static_assert(std::is_constructible_v<Concrete, Deps&...>,
                    "AsSingle<Deps...>: the type needs a constructor taking Deps&... (or none)");
      _container.AddLazy<Contract, Concrete>([](Container& c) -> std::shared_ptr<void> {
        std::tuple<Deps&...> deps{c.Resolve<Deps>()...};  // braces: resolved in the order written
        return std::apply([](Deps&... d) { return std::make_shared<Concrete>(d...); }, deps);
      });
    }
    // One instance in this container, made on the first request by `make`.
    void FromFactory(std::function<std::unique_ptr<Concrete>(Container&)> make) {
      _container.AddLazy<Contract, Concrete>([make = std::move(make)](Container& c) -> std::shared_ptr<void> {
        std::shared_ptr<Concrete> made = make(c);
        if (!made) throw InjectionError("the factory for `" + TypeName<Contract>() + "` made nothing");
        return made;
      });
    }
    void FromInstance(Concrete& instance) { _container.BindInstance<Contract>(instance); }

   private:
    Container& _container;
  };

  explicit Container(Container* parent = nullptr, std::string name = {});
  // A root container that can instantiate templates into the world's active scene.
  explicit Container(World& world, std::string name = {});
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  // Destroys what it made, latest first, so nothing outlives what it was built from.
  ~Container();

  Container* Parent() const { return _parent; }
  World* GetWorld() const { return _world; }
  const std::string& Name() const { return _name; }
  // "level 'Level 1' > scene 'Game' > project": where a lookup from here goes.
  std::string ScopePath() const;

  // --- Binding. Binding a type twice in one container is an error. ---
  template <class T>
  BindingSyntax<T> Bind() {
    CheckBindable<T>();
    return BindingSyntax<T>(*this);
  }
  // Shorthand for Bind<T>().AsSingle<Deps...>().
  template <class T, class... Deps>
  void BindSingle() {
    Bind<T>().template AsSingle<Deps...>();
  }
  // Binds an existing object as the single instance under T, the interfaces T declares, and the
  // extra interfaces listed here. The container never owns it; a destroyed component or scene
  // object bound here is refused when asked for, instead of being handed out dangling.
  template <class T, class... Extra>
  void BindInstance(T& instance) {
    CheckBindable<T>();
    std::vector<Entry> entries;
    AddInstanceEntry<T, T>(entries, instance);
    if constexpr (DeclaresInterfaces<T>) AddInstanceEntries<T>(entries, instance, typename T::BoundInterfaces{});
    AddInstanceEntries<T>(entries, instance, Interfaces<Extra...>{});
    Add(std::move(entries));
  }

  // --- Resolving. ---
  template <class T>
  T& Resolve() {
    if (T* found = TryResolve<T>()) return *found;
    ThrowUnbound(typeid(T));
  }
  // nullptr when no scope up to the root binds T; a lazy single is made on this first request.
  template <class T>
  T* TryResolve() {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Container>) {
      return this;
    } else {
      return static_cast<Plain*>(Find(typeid(Plain)));
    }
  }
  // Bound here or in a parent (does not make a lazy single).
  template <class T>
  bool IsBound() const {
    return std::is_same_v<std::remove_cv_t<T>, Container> || IsBound(typeid(std::remove_cv_t<T>));
  }

  // --- Filling components. ---
  // Fills one component's injected fields and calls its injection methods from this scope.
  void Inject(Component& component);
  // Puts a tree into this scope and fills every component, parent first, in creation order.
  void InjectTree(SceneObject& root);
  // Makes these roots (the root objects of a scene, or a project template) this container's own:
  // the installers on them install into this container, in order, then every component of their
  // trees is filled, then they are born.
  void Compose(const std::vector<SceneObject*>& roots);

  // --- Templates. ---
  // Builds the template under `parent` (in the parent's scene) or as a root of the active scene.
  // A root that carries an Installer gets its own child container, which dies with the root;
  // its installers run before any component of the tree is filled. Then the tree is filled and
  // born (unless the parent itself is still unborn: it is born with its parent). A failure while
  // building or filling discards the half-made tree and rethrows.
  SceneObject& Instantiate(const Template& tmpl, SceneObject* parent = nullptr);
  // As Instantiate, returning the T on the new root; a template without one is an error, and
  // the tree is discarded before it comes to life.
  template <class T>
  T& InstantiateComponent(const Template& tmpl, SceneObject* parent = nullptr) {
    SceneObject& root = BuildAndFill(tmpl, parent);
    T* component = root.GetComponent<T>();
    if (!component) {
      Discard(root);
      throw InjectionError("template '" + TemplateName(tmpl) + "' has no `" + TypeName<T>() + "` on its root");
    }
    BirthUnlessParentUnborn(root, parent);
    return *component;
  }

 private:
  // What a lazily made single instance shares between the types it is bound under.
  struct Lazy {
    std::function<std::shared_ptr<void>(Container&)> make;
    void* made = nullptr;  // as the concrete type
    const std::type_info* concrete = nullptr;
    bool making = false;
  };
  struct Binding {
    void* instance = nullptr;  // adjusted to the bound type
    std::shared_ptr<const Lifeline> lifeline;
    std::shared_ptr<Lazy> lazy;
    void* (*fromConcrete)(void*) = nullptr;
  };
  struct Entry {
    std::type_index type;
    Binding binding;
  };

  template <class T>
  static void CheckBindable() {
    static_assert(!std::is_reference_v<T> && !std::is_pointer_v<T> && !std::is_const_v<T>,
                  "bind a plain class type");
    static_assert(!std::is_same_v<T, Container>, "a container always hands out itself");
  }

  template <class Concrete, class Key>
  static void AddInstanceEntry(std::vector<Entry>& entries, Concrete& instance) {
    static_assert(std::is_convertible_v<Concrete*, Key*>,
                  "a listed interface must be an unambiguous public base of the bound type");
    Binding binding;
    binding.instance = static_cast<void*>(static_cast<Key*>(&instance));
    if constexpr (std::is_base_of_v<Object, Concrete>) binding.lifeline = instance.GetLifeline();
    entries.push_back({typeid(Key), std::move(binding)});
  }
  template <class Concrete, class... Keys>
  static void AddInstanceEntries(std::vector<Entry>& entries, Concrete& instance, Interfaces<Keys...>) {
    (AddInstanceEntry<Concrete, Keys>(entries, instance), ...);
  }

  template <class Key, class Concrete>
  static Entry LazyEntry(const std::shared_ptr<Lazy>& lazy) {
    static_assert(std::is_convertible_v<Concrete*, Key*>,
                  "a listed interface must be an unambiguous public base of the bound type");
    Binding binding;
    binding.lazy = lazy;
    binding.fromConcrete = [](void* made) -> void* { return static_cast<Key*>(static_cast<Concrete*>(made)); };
    return {typeid(Key), std::move(binding)};
  }
  template <class Concrete, class... Keys>
  static void AddLazyEntries(std::vector<Entry>& entries, const std::shared_ptr<Lazy>& lazy, Interfaces<Keys...>) {
    (entries.push_back(LazyEntry<Keys, Concrete>(lazy)), ...);
  }
  template <class Contract, class Concrete>
  void AddLazy(std::function<std::shared_ptr<void>(Container&)> make) {
    static_assert(!std::is_base_of_v<Component, Concrete>,
                  "a component belongs to a scene object: add it there and bind it with BindInstance");
    static_assert(!std::is_abstract_v<Concrete>, "an interface cannot be made: use To<Impl>()");
    auto lazy = std::make_shared<Lazy>();
    lazy->make = std::move(make);
    lazy->concrete = &typeid(Concrete);
    std::vector<Entry> entries;
    entries.push_back(LazyEntry<Contract, Concrete>(lazy));
    if constexpr (DeclaresInterfaces<Contract>) {
      AddLazyEntries<Concrete>(entries, lazy, typename Contract::BoundInterfaces{});
    }
    Add(std::move(entries));
  }

  // Registers every entry or, when one of the types is bound here already, none.
  void Add(std::vector<Entry> entries);
  void* Find(const std::type_info& type);
  bool IsBound(const std::type_info& type) const;
  void* Materialize(const std::type_info& type, Binding& binding);
  [[noreturn]] void ThrowUnbound(const std::type_info& type) const;

  SceneObject& BuildAndFill(const Template& tmpl, SceneObject* parent);
  static void BirthUnlessParentUnborn(SceneObject& root, SceneObject* parent);
  static void Discard(SceneObject& root);
  static std::string TemplateName(const Template& tmpl);

  Container* _parent = nullptr;
  World* _world = nullptr;
  std::string _name;
  std::unordered_map<std::type_index, Binding> _bindings;
  // What this container made, in the order it was made.
  std::vector<std::shared_ptr<void>> _made;
};

}  // namespace Engine
