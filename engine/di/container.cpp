/*
 * Resolves objects by type through a chain of containers, and uses them to fill components and
 * bring object trees to life. A lookup climbs from the asking container to its parents, and the
 * container holding the binding makes a lazy object on first request and keeps it. Scenes and
 * templates share one order: installers add bindings, the tree is injected, and birth comes last,
 * so creation hooks find their dependencies filled.
 */
#include "engine/di/container.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container_owner.h"
#include "engine/di/injector.h"
#include "engine/di/installer.h"

namespace Engine {

Container::Container(Container* parent, std::string name)
    : _parent(parent), _world(parent ? parent->_world : nullptr), _name(std::move(name)) {
  if (_name.empty()) _name = "container";
}

Container::Container(World& world, std::string name) : Container(nullptr, std::move(name)) { _world = &world; }

// Newest first: a dependency finishes being made, and is stored, before the object that asked for
// it, so dependents are released ahead of what they use. A vector's own destructor promises no
// such order.
Container::~Container() {
  while (!_made.empty()) _made.pop_back();
}

// Innermost scope first: a container "Level" under "Project" gives "Level > Project".
std::string Container::ScopePath() const {
  std::string path = _name;
  for (const Container* c = _parent; c; c = c->_parent) path += " > " + c->_name;
  return path;
}

// ---------------------------------------------------------------- bindings

void Container::Add(std::vector<Entry> entries) {
  // The same type listed twice for one object (declared and named again) is one binding.
  std::vector<Entry> unique;
  for (Entry& e : entries) {
    const bool seen = std::any_of(unique.begin(), unique.end(), [&](const Entry& u) { return u.type == e.type; });
    if (!seen) unique.push_back(std::move(e));
  }
  // All types are checked before any is stored, so a clash throws with the bindings unchanged. A
  // type bound in a parent is no clash; the nearer binding hides it.
  for (const Entry& e : unique) {
    if (_bindings.contains(e.type)) {
      throw InjectionError("`" + TypeName(e.type.name()) + "` is bound twice in " + _name);
    }
  }
  for (Entry& e : unique) _bindings.emplace(e.type, std::move(e.binding));
}

void* Container::Find(const std::type_info& type) {
  for (Container* c = this; c; c = c->_parent) {
    const auto it = c->_bindings.find(type);
    if (it != c->_bindings.end()) return c->Materialize(type, it->second);
  }
  return nullptr;
}

bool Container::IsBound(const std::type_info& type) const {
  for (const Container* c = this; c; c = c->_parent) {
    if (c->_bindings.contains(type)) return true;
  }
  return false;
}

// A ready instance is returned as is, after its lifeline, if it has one, shows it still alive. A
// lazy one is made once and reused.
void* Container::Materialize(const std::type_info& type, Binding& binding) {
  if (!binding.lazy) {
    if (binding.lifeline && !binding.lifeline->alive) {
      throw InjectionError("the `" + TypeName(type) + "` bound in " + _name + " has been destroyed");
    }
    return binding.instance;
  }
  Lazy& lazy = *binding.lazy;
  if (!lazy.made) {
    // Still making means the request came from inside its own make call: A asks for B, and B asks
    // for A again.
    if (lazy.making) {
      throw InjectionError("`" + TypeName(*lazy.concrete) + "` depends on itself while being made in " + _name);
    }
    // Dependencies come from the container holding the binding, never from the scope that asked:
    // a project-wide service must not capture one scene's objects.
    lazy.making = true;
    std::shared_ptr<void> made;
    try {
      made = lazy.make(*this);
    } catch (...) {
      // Cleared so that a later request tries again instead of reporting a false cycle.
      lazy.making = false;
      throw;
    }
    lazy.making = false;
    lazy.made = made.get();
    _made.push_back(std::move(made));
  }
  return binding.fromConcrete(lazy.made);
}

void Container::ThrowUnbound(const std::type_info& type) const {
  throw InjectionError("no binding for `" + TypeName(type) + "` in " + ScopePath());
}

// ---------------------------------------------------------------- filling

void Container::Inject(Component& component) {
  Injector injector(*this, component);
  component.Inject(injector);
}

void Container::InjectTree(SceneObject& root) {
  root.SetContainer(this);
  std::vector<Component*> components;
  // Copied because injection may add components, which could move the list being walked.
  for (const auto& c : root.Components()) components.push_back(c.get());
  for (Component* c : components) {
    // Only the roots of a scene or a template install; one deeper would be ignored without a word.
    if (auto* installer = dynamic_cast<Installer*>(c); installer && !installer->IsInstalled()) {
      throw InjectionError(TypeName(typeid(*installer)) + " on '" + root.Name() +
                           "' is not on a root object, so nothing would install it");
    }
    Inject(*c);
  }
  const std::vector<Transform*> children = root.GetTransform().Children();
  for (Transform* child : children) InjectTree(child->GetSceneObject());
}

// Each step finishes for all roots before the next starts, so a component may depend on what
// another root installs, and no hook meets an uninjected root.
void Container::Compose(const std::vector<SceneObject*>& roots) {
  for (SceneObject* root : roots) {
    for (Installer* installer : root->GetComponents<Installer>()) installer->Install(*this);
  }
  for (SceneObject* root : roots) InjectTree(*root);
  for (SceneObject* root : roots) root->GetWorld().Birth(*root);
}

// ---------------------------------------------------------------- templates

std::string Container::TemplateName(const Template& tmpl) { return tmpl.name; }

SceneObject& Container::BuildAndFill(const Template& tmpl, SceneObject* parent) {
  if (!parent && !_world) {
    throw InjectionError("cannot instantiate '" + tmpl.name + "' through " + _name +
                         ": it has no world and no parent object was given");
  }
  Scene& scene = parent ? parent->GetScene() : _world->ActiveScene();
  SceneObject& root = scene.CreateUnbornObject(tmpl.name, parent);
  try {
    if (tmpl.build) tmpl.build(root);
    Container* scope = this;
    // Installers on the template's root get a child container, so their bindings stay within this
    // instance while other lookups still climb to this one.
    const std::vector<Installer*> installers = root.GetComponents<Installer>();
    if (!installers.empty()) {
      auto own = std::make_shared<Container>(this, "template '" + tmpl.name + "'");
      // The raw pointer is taken before the move empties `own`; the owner component on the root
      // then holds the container.
      scope = own.get();
      root.AddComponent<ContainerOwner>(std::move(own));
      for (Installer* installer : installers) installer->Install(*scope);
    }
    scope->InjectTree(root);
  } catch (...) {
    Discard(root);
    throw;
  }
  return root;
}

SceneObject& Container::Instantiate(const Template& tmpl, SceneObject* parent) {
  SceneObject& root = BuildAndFill(tmpl, parent);
  BirthUnlessParentUnborn(root, parent);
  return root;
}

// Under an unborn parent the tree waits, since the parent's own birth walks down to it; birthing
// it here would run its hooks too early.
void Container::BirthUnlessParentUnborn(SceneObject& root, SceneObject* parent) {
  if (!parent || parent->IsBorn()) root.GetWorld().Birth(root);
}

void Container::Discard(SceneObject& root) {
  // Unborn, so no hook has run: the tree goes at the end of the frame without a sound.
  root.GetWorld().Destroy(root);
}

}  // namespace Engine
