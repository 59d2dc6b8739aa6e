#pragma once
// The engine's root: owns the scenes, the systems and the time, and runs the frame loop in the
// order written down in frame_order below. Everything the game needs is reached from here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/util/random.h"
#include "engine/util/type_name.h"

namespace Engine {

class World {
 public:
  // Builds a registered scene's objects (unborn); the composer then injects and births them.
  using SceneBuilder = std::function<void(Scene&)>;
  using SceneComposer = std::function<void(Scene&)>;
  // Fills a component added to a live object from the object's injection scope.
  using ComponentInjector = std::function<void(Component&, Container&)>;

  static constexpr int MaxPhysicsStepsPerFrame = 8;

  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  // The one random generator of the game; `--seed` seeds it.
  Random& GetRandom() { return _random; }

  // --- Systems, in the order they were added (which is the order they run). ---
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    _systemsByType[typeid(T)] = system.get();
    _systems.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* TryGet() const {
    const auto it = _systemsByType.find(typeid(T));
    return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T& Get() const {
    if (T* t = TryGet<T>()) return *t;
    throw std::logic_error("engine system not installed: " + TypeName<T>());
  }

  // --- Scenes. ---
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  bool HasScene(int buildIndex) const { return _sceneBuilders.contains(buildIndex); }
  // Replaces the current scene at the end of this frame.
  void LoadScene(int buildIndex);
  // Replaces the current scene at once (start-up, tests).
  void LoadSceneNow(int buildIndex);
  bool IsSceneLoadPending() const { return _pendingLoad.has_value(); }
  Scene& ActiveScene() { return *_activeScene; }
  // Objects here survive scene loads (the project scope).
  Scene& PersistentScene() { return *_persistentScene; }
  // Decides how a freshly built scene is injected and brought to life; the default births it as is.
  void SetSceneComposer(SceneComposer composer) { _composer = std::move(composer); }
  // Once set, a component added to a born object whose object (or scene) has a container is
  // filled before its creation hook; one that cannot be filled is dropped and the error rethrown.
  void SetComponentInjector(ComponentInjector injector) { _injector = std::move(injector); }

  // --- Objects. ---
  // Starts the hooks of an unborn tree: creation parent first for the active parts.
  void Birth(SceneObject& root);
  // Destroyed at the end of the frame, children first.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Components of type T on active objects of every loaded scene, in creation order. The world
  // keeps a list per type asked for (made on the first question, then kept up as components come
  // and go), so a question walks only the components of that type, never all of them.
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    FindAll(out);
    return out;
  }
  // The same into `out` (replacing its contents): a caller asking every frame keeps one vector
  // and allocates nothing once it has grown.
  template <class T>
  void FindAll(std::vector<T*>& out) const {
    out.clear();
    for (Component* c : IndexOf<T>()) {
      if (!Findable(*c)) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
  }
  template <class T>
  T* FindFirst() const {
    for (Component* c : IndexOf<T>()) {
      if (!Findable(*c)) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  // The types asked for so far, each with its list: what the questions cost to keep up.
  std::size_t IndexedTypes() const { return _typeIndex.size(); }

  // --- The frame. `render` runs after layout and before end-of-frame work. ---
  void RunFrame(float deltaTime, const std::function<void()>& render = {});
  // While held, frames still route input, lay out and draw, but no game time passes: no physics
  // step, wait, delayed call, tween or animation moves on (a pause menu over a running level).
  void HoldGameTime(bool held) { _gameTimeHeld = held; }
  bool GameTimeHeld() const { return _gameTimeHeld; }

  // --- Application notifications, to every created component. ---
  void NotifyApplicationPause(bool paused);
  // Raises the quit notification once, however often it is called.
  void NotifyApplicationQuit();
  bool QuitNotified() const { return _quitNotified; }
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  // --- Called by the object model itself. ---
  void OnComponentAttached(Component& component);
  void OnReparented(SceneObject& object, Transform* oldParent, bool wasActiveInHierarchy);
  void OnActiveChanged(SceneObject& object, bool wasActiveInHierarchy);
  void OnComponentEnabledChanged(Component& component);
  std::uint64_t& PoseClock() { return _poseClock; }

 private:
  // The engine's own systems, in the order the frame runs them. Defined in engine/standard/, the
  // room above the systems it composes, so that core itself names none of them.
  void InstallStandardSystems();
  void ApplyPendingLoad();
  void RunFirstFrames();
  void RunPhysicsSteps(float deltaTime);
  void CallFrameHooks();
  void FlushDestroyed();
  void DestroySceneObjects(Scene& scene);
  void BirthObject(SceneObject& object);
  void RefreshActivation(SceneObject& object);
  void CreateComponent(Component& component);
  void InjectAttached(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void DestroyObjectNow(SceneObject& object);
  void CompactHookLists(bool afterDestruction);
  template <class Hook>
  void Walk(std::vector<Component*>& list, std::vector<Component*>& arrivals, bool Component::*overrides,
            Hook hook);
  // Components switched on since the last walk join its list in creation order.
  void MergeArrivals(std::vector<Component*>& list, std::vector<Component*>& arrivals);
  void ListForHooks(Component& c);

  // Every live component that is a T (created or not, on active objects or not), in creation order.
  struct TypeList {
    bool (*isA)(const Component&);
    std::vector<Component*> members;
  };
  template <class T>
  const std::vector<Component*>& IndexOf() const {
    auto it = _typeIndex.find(typeid(T));
    if (it == _typeIndex.end()) {
      TypeList list{[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, {}};
      for (Component* c : _components) {
        if (c && !c->_destroyed && list.isA(*c)) list.members.push_back(c);
      }
      it = _typeIndex.emplace(typeid(T), std::move(list)).first;
    }
    return it->second.members;
  }
  static bool Findable(const Component& c) {
    return !c._destroyed && c._created && c.GetSceneObject().ActiveInHierarchy();
  }

  Time _time;
  Random _random;
  std::vector<std::unique_ptr<System>> _systems;
  std::map<std::type_index, System*> _systemsByType;

  std::unique_ptr<Scene> _persistentScene;
  std::unique_ptr<Scene> _activeScene;
  std::map<int, std::pair<std::string, SceneBuilder>> _sceneBuilders;
  std::optional<int> _pendingLoad;
  SceneComposer _composer;
  ComponentInjector _injector;

  // Every component in creation order, and the live ones that take per-step and per-frame hooks
  // (a level holds thousands of hidden components that the walks need never visit).
  std::vector<Component*> _components;
  std::vector<Component*> _physicsStepHooks;
  std::vector<Component*> _frameHooks;
  std::vector<Component*> _stepArrivals;
  std::vector<Component*> _frameArrivals;
  std::vector<Component*> _mergeScratch;
  // Scene queries answered from here (filled lazily, hence mutable).
  mutable std::unordered_map<std::type_index, TypeList> _typeIndex;
  std::uint64_t _nextHookOrder = 0;
  std::vector<Ref<Component>> _firstFramePending;
  std::vector<Ref<Component>> _firstFrameRunning;  // the buffer the pending ones run from
  std::vector<SceneObject*> _destroyQueue;
  // Scratch stacks of the activation walk, kept so that it allocates nothing once grown.
  std::vector<Transform*> _activationChildren;
  std::vector<Component*> _activationComponents;
  std::vector<Component*> _componentDestroyQueue;
  int _walking = 0;
  bool _listsDirty = false;
  std::uint64_t _poseClock = 0;  // stamps of transform changes (Transform::PoseStamp)
  double _physicsAccumulator = 0.0;
  bool _quitNotified = false;
  bool _quitRequested = false;
  bool _gameTimeHeld = false;
};

}  // namespace Engine
