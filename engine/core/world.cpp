#include "engine/core/world.h"

#include <algorithm>
#include <iterator>

namespace Engine {

namespace {
constexpr int PersistentSceneIndex = -1;

void ForEachInSubtree(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
  visit(root);
  // Copy: a hook may reparent children while we walk.
  const std::vector<Transform*> children = root.GetTransform().Children();
  for (Transform* child : children) ForEachInSubtree(child->GetSceneObject(), visit);
}

// The same walk with the children listed on a stack that nested walks share (a hook may switch
// other objects on meanwhile), so that switching an object on or off allocates nothing once the
// stack has grown: spilled items are switched on and off all race long.
template <class Visit>
void ForEachInSubtree(SceneObject& root, std::vector<Transform*>& stack, const Visit& visit) {
  visit(root);
  const std::size_t base = stack.size();
  const std::vector<Transform*>& children = root.GetTransform().Children();
  stack.insert(stack.end(), children.begin(), children.end());
  const std::size_t end = stack.size();
  for (std::size_t i = base; i < end; ++i) ForEachInSubtree(stack[i]->GetSceneObject(), stack, visit);
  stack.resize(base);
}
}  // namespace

World::World()
    : _persistentScene(std::make_unique<Scene>(*this, PersistentSceneIndex, "Persistent")),
      _activeScene(std::make_unique<Scene>(*this, PersistentSceneIndex - 1, "Empty")) {
  InstallStandardSystems();
}

World::~World() {
  // Components are torn down without hooks: the application is gone. Sequences go first, since
  // their frames may hold references into the scenes.
  for (auto it = _systems.rbegin(); it != _systems.rend(); ++it) it->reset();
  _components.clear();
  _typeIndex.clear();
  _physicsStepHooks.clear();
  _frameHooks.clear();
  _stepArrivals.clear();
  _frameArrivals.clear();
  _activeScene.reset();
  _persistentScene.reset();
  _systems.clear();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  _sceneBuilders[buildIndex] = {std::move(name), std::move(builder)};
}

void World::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    throw std::out_of_range("no scene registered at build index " + std::to_string(buildIndex));
  }
  _pendingLoad = buildIndex;
}

void World::LoadSceneNow(int buildIndex) {
  const auto it = _sceneBuilders.find(buildIndex);
  if (it == _sceneBuilders.end()) {
    throw std::out_of_range("no scene registered at build index " + std::to_string(buildIndex));
  }
  _pendingLoad.reset();
  DestroySceneObjects(*_activeScene);
  FlushDestroyed();
  _activeScene = std::make_unique<Scene>(*this, buildIndex, it->second.first);
  it->second.second(*_activeScene);
  if (_composer) {
    _composer(*_activeScene);
  } else {
    for (SceneObject* root : _activeScene->RootObjects()) Birth(*root);
  }
}

void World::ApplyPendingLoad() {
  if (!_pendingLoad) return;
  const int index = *_pendingLoad;
  LoadSceneNow(index);
}

void World::DestroySceneObjects(Scene& scene) {
  for (SceneObject* root : scene.RootObjects()) Destroy(*root);
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAttached(Component& component) {
  _components.push_back(&component);
  component._hookOrder = ++_nextHookOrder;
  for (auto& [type, list] : _typeIndex) {
    if (list.isA(component)) list.members.push_back(&component);
  }
  SceneObject& owner = component.GetSceneObject();
  if (!owner.IsBorn()) return;  // an unborn tree is filled as a whole before its birth
  if (_injector) InjectAttached(component);
  if (owner.ActiveInHierarchy()) CreateComponent(component);
  for (auto& system : _systems) system->ComponentAttached(component);
}

void World::InjectAttached(Component& component) {
  SceneObject& owner = component.GetSceneObject();
  Container* scope = owner.GetContainer() ? owner.GetContainer() : owner.GetScene().GetContainer();
  if (!scope) return;
  try {
    _injector(component, *scope);
  } catch (...) {
    // Never let a half-filled component come to life: it is freed at the end of the frame.
    component._destroyed = true;
    _componentDestroyQueue.push_back(&component);
    throw;
  }
}

void World::Birth(SceneObject& root) {
  ForEachInSubtree(root, [](SceneObject& o) { o._born = true; });
  if (root.ActiveInHierarchy()) BirthObject(root);
}

void World::BirthObject(SceneObject& object) {
  if (!object._activeSelf || object._destroyPending) return;
  // Copy the list: OnCreate may add components, which are then created on attachment.
  std::vector<Component*> components;
  for (auto& c : object._components) components.push_back(c.get());
  for (Component* c : components) {
    if (!c->_created && !c->_destroyed) CreateComponent(*c);
  }
  const std::vector<Transform*> children = object.GetTransform().Children();
  for (Transform* child : children) BirthObject(child->GetSceneObject());
}

void World::CreateComponent(Component& c) {
  c._created = true;
  c.OnCreate();
  if (c._enabled && !c._destroyed && c.GetSceneObject().ActiveInHierarchy()) {
    EnableComponent(c);
  } else {
    // It switched itself (or its object) off in OnCreate: what it started there stops, as on disabling.
    c.StopAllSequences();
  }
}

void World::EnableComponent(Component& c) {
  if (c._activeAndEnabled) return;
  c._activeAndEnabled = true;
  ListForHooks(c);
  if (!c._firstFrameDone && !c._firstFramePending) {
    c._firstFramePending = true;
    _firstFramePending.emplace_back(&c);
  }
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c._activeAndEnabled) return;
  c._activeAndEnabled = false;
  _listsDirty = true;  // off the walk lists at the end of the frame
  c.StopAllSequences();
  c.OnDisable();
}

void World::ListForHooks(Component& c) {
  if (c._overridesPhysicsStep && !c._inStepHooks) {
    c._inStepHooks = true;
    _stepArrivals.push_back(&c);
  }
  if (c._overridesFrame && !c._inFrameHooks) {
    c._inFrameHooks = true;
    _frameArrivals.push_back(&c);
  }
}

void World::RefreshActivation(SceneObject& root) {
  // Parents first, as creation goes.
  ForEachInSubtree(root, _activationChildren, [this](SceneObject& o) {
    if (!o._born) return;
    const bool active = o.ActiveInHierarchy();
    // Listed first, by index: a hook may add components or start a nested walk meanwhile.
    const std::size_t base = _activationComponents.size();
    for (auto& c : o._components) _activationComponents.push_back(c.get());
    const std::size_t end = _activationComponents.size();
    for (std::size_t i = base; i < end; ++i) {
      Component* c = _activationComponents[i];
      if (c->_destroyed) continue;
      if (active) {
        if (!c->_created) {
          CreateComponent(*c);
        } else if (c->_enabled) {
          EnableComponent(*c);
        }
      } else {
        DisableComponent(*c);
      }
    }
    _activationComponents.resize(base);
  });
}

void World::OnActiveChanged(SceneObject& object, bool wasActiveInHierarchy) {
  if (object.ActiveInHierarchy() != wasActiveInHierarchy) RefreshActivation(object);
}

void World::OnReparented(SceneObject& object, Transform* oldParent, bool wasActiveInHierarchy) {
  // An object follows its parent into the parent's scene (into or out of the persistent one).
  if (Transform* parent = object.GetTransform().Parent()) {
    Scene& target = parent->GetSceneObject().GetScene();
    if (&target != &object.GetScene()) {
      ForEachInSubtree(object, [&](SceneObject& o) {
        Scene& from = o.GetScene();
        auto it = std::find_if(from._objects.begin(), from._objects.end(),
                               [&](const auto& p) { return p.get() == &o; });
        if (it == from._objects.end()) return;
        target._objects.push_back(std::move(*it));
        from._objects.erase(it);
        o._scene = &target;
      });
    }
  }
  if (object.ActiveInHierarchy() != wasActiveInHierarchy) RefreshActivation(object);
  if (object.IsBorn()) {
    for (auto& system : _systems) system->ObjectReparented(object, oldParent);
  }
}

void World::OnComponentEnabledChanged(Component& c) {
  if (c._destroyed || !c._created) return;
  if (c._enabled && c.GetSceneObject().ActiveInHierarchy()) {
    EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

void World::Destroy(SceneObject& object) {
  if (object._destroyPending) return;
  object._destroyPending = true;
  _destroyQueue.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component._destroyed) return;
  _componentDestroyQueue.push_back(&component);
}

void World::DestroyObjectNow(SceneObject& object) {
  // Children first.
  const std::vector<Transform*> children = object.GetTransform().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyObjectNow((*it)->GetSceneObject());
  for (auto& c : object._components) {
    if (c->_destroyed) continue;
    DisableComponent(*c);
    c->CancelDelayedCalls();
    if (c->_created) c->OnDestroy();
    c->_destroyed = true;
  }
  object._destroyPending = true;
  object._tornDown = true;
  for (auto& system : _systems) system->ObjectDestroyed(object);
}

void World::FlushDestroyed() {
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    std::vector<Component*> components;
    components.swap(_componentDestroyQueue);
    for (Component* c : components) {
      if (c->_destroyed) continue;
      DisableComponent(*c);
      c->CancelDelayedCalls();
      if (c->_created) c->OnDestroy();
      c->_destroyed = true;
    }
    std::vector<SceneObject*> objects;
    objects.swap(_destroyQueue);
    std::vector<SceneObject*> roots;
    for (SceneObject* o : objects) {
      // Skip objects whose parent is going too: the parent's pass takes them.
      bool ancestorGoing = false;
      for (Transform* p = o->GetTransform().Parent(); p; p = p->Parent()) {
        if (p->GetSceneObject()._destroyPending) {
          ancestorGoing = true;
          break;
        }
      }
      if (!ancestorGoing) roots.push_back(o);
    }
    for (SceneObject* root : roots) DestroyObjectNow(*root);
    // Hooks may have queued more destruction; loop until quiet.
    for (SceneObject* root : roots) root->GetTransform().DetachFromParent();
    CompactHookLists(true);
    for (Scene* scene : {_persistentScene.get(), _activeScene.get()}) {
      std::vector<std::unique_ptr<SceneObject>> dying;
      auto& list = scene->_objects;
      for (auto& o : list) {
        if (o->_tornDown) dying.push_back(std::move(o));
      }
      std::erase_if(list, [](const auto& p) { return !p; });
      // Free children before parents.
      while (!dying.empty()) dying.pop_back();
    }
    // Components destroyed on their own are freed from their objects.
    for (Scene* scene : {_persistentScene.get(), _activeScene.get()}) {
      for (auto& o : scene->_objects) {
        std::erase_if(o->_components, [](const auto& c) { return c->_destroyed; });
      }
    }
  }
}

void World::CompactHookLists(bool afterDestruction) {
  auto dead = [](Component* c) { return !c || c->_destroyed; };
  // The full list is long; only destruction shortens it.
  if (afterDestruction) {
    std::erase_if(_components, dead);
    for (auto& [type, list] : _typeIndex) std::erase_if(list.members, dead);
  }
  // Whatever leaves a walk list may join it again when it is next switched on.
  const auto dropStep = [&](Component* c) {
    if (!dead(c) && c->_overridesPhysicsStep && c->_activeAndEnabled) return false;
    if (c) c->_inStepHooks = false;
    return true;
  };
  const auto dropFrame = [&](Component* c) {
    if (!dead(c) && c->_overridesFrame && c->_activeAndEnabled) return false;
    if (c) c->_inFrameHooks = false;
    return true;
  };
  std::erase_if(_physicsStepHooks, dropStep);
  std::erase_if(_stepArrivals, [&](Component* c) { return dead(c) && dropStep(c); });
  std::erase_if(_frameHooks, dropFrame);
  std::erase_if(_frameArrivals, [&](Component* c) { return dead(c) && dropFrame(c); });
  if (afterDestruction)
    std::erase_if(_firstFramePending, [](const Ref<Component>& c) { return !c || c->_destroyed; });
  _listsDirty = false;
}

// ---------------------------------------------------------------- the frame

template <class Hook>
void World::Walk(std::vector<Component*>& list, std::vector<Component*>& arrivals, bool Component::*overrides,
                 Hook hook) {
  if (_walking == 0 && !arrivals.empty()) MergeArrivals(list, arrivals);
  ++_walking;
  // Components added during the walk wait for the next one.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // One switched on earlier in this walk waits for its first frame, which comes before its next hook.
    if (!c || !c->_activeAndEnabled || c->_destroyed || !c->_firstFrameDone) continue;
    hook(*c);
    if (!(c->*overrides)) _listsDirty = true;
  }
  --_walking;
}

void World::MergeArrivals(std::vector<Component*>& list, std::vector<Component*>& arrivals) {
  const auto byOrder = [](const Component* a, const Component* b) { return a->_hookOrder < b->_hookOrder; };
  // Usually in order already: objects come to life parents first, in the order they were made.
  if (!std::is_sorted(arrivals.begin(), arrivals.end(), byOrder))
    std::sort(arrivals.begin(), arrivals.end(), byOrder);
  _mergeScratch.clear();
  std::merge(list.begin(), list.end(), arrivals.begin(), arrivals.end(), std::back_inserter(_mergeScratch),
             byOrder);
  list.swap(_mergeScratch);
  arrivals.clear();
}

void World::RunFirstFrames() {
  // Until quiet: a component born in another's first frame has its own before the walk that follows.
  while (!_firstFramePending.empty()) {
    // The two lists trade places, so neither gives up what it has grown to.
    std::vector<Ref<Component>> pending;
    pending.swap(_firstFrameRunning);
    pending.swap(_firstFramePending);
    for (const Ref<Component>& ref : pending) {
      Component* c = ref.Get();
      if (!c || c->_destroyed) continue;
      c->_firstFramePending = false;
      // Disabled before its first frame: it gets the call once it is enabled again.
      if (!c->_activeAndEnabled) continue;
      c->_firstFrameDone = true;
      c->OnFirstFrame();
    }
    pending.clear();
    _firstFrameRunning.swap(pending);
  }
}

void World::RunPhysicsSteps(float deltaTime) {
  _physicsAccumulator += deltaTime;
  int steps = 0;
  // A small tolerance so a frame time of exactly 0.02 s gives exactly one step.
  while (_physicsAccumulator + 1e-7 >= Time::FixedStep && steps < MaxPhysicsStepsPerFrame) {
    _physicsAccumulator -= Time::FixedStep;
    ++steps;
    RunFirstFrames();  // for components born or switched on by the previous step
    _time._inPhysicsStep = true;
    _time._physicsTime += Time::FixedStep;
    ++_time._physicsStepCount;
    Walk(_physicsStepHooks, _stepArrivals, &Component::_overridesPhysicsStep,
         [](Component& c) { c.OnPhysicsStep(); });
    for (auto& system : _systems) system->PhysicsStep(Time::FixedStep);
    _time._inPhysicsStep = false;
  }
  // A frame too slow to catch up drops the rest instead of spiralling.
  if (steps == MaxPhysicsStepsPerFrame && _physicsAccumulator > Time::FixedStep) _physicsAccumulator = 0.0;
  if (_physicsAccumulator < 0.0) _physicsAccumulator = 0.0;
  _time._stepFraction = static_cast<float>(std::min(_physicsAccumulator / Time::FixedStep, 1.0));
}

void World::RunFrame(float deltaTime, const std::function<void()>& render) {
  // frame_order: the one place the order of a frame is written.
  deltaTime = _gameTimeHeld ? 0.0f : std::max(deltaTime, 0.0f);
  _time._deltaTime = deltaTime;
  _time._inFrame = true;
  ++_time._frameCount;

  ApplyPendingLoad();                        // 1. scene load
  for (auto& s : _systems) s->RouteInput();  // 2. input
  RunFirstFrames();                          // 3. first frames
  RunPhysicsSteps(deltaTime);                // 4. physics steps
  RunFirstFrames();                          //    (and for those the steps brought)
  Walk(_frameHooks, _frameArrivals,          // 5. frame hooks, then sequences,
       &Component::_overridesFrame,          //    delayed calls and tweens
       [](Component& c) { c.OnFrame(); });
  for (auto& s : _systems) s->Frame(deltaTime);
  for (auto& s : _systems) s->Animate(deltaTime);    // 6. animators and IK
  for (auto& s : _systems) s->LateFrame(deltaTime);  // 7. cameras and layout
  if (render) render();                              // 8. rendering (front end only)
  for (auto& s : _systems) s->EndOfFrame();          // 9. end of frame, removal
  FlushDestroyed();
  if (_listsDirty) CompactHookLists(false);
  ApplyPendingLoad();
  _time._gameTime += deltaTime;  // the frame is over: the next one starts here
  _time._inFrame = false;
}

// ---------------------------------------------------------------- application

void World::NotifyApplicationPause(bool paused) {
  const std::vector<Component*> all = _components;
  for (Component* c : all) {
    if (c->_created && !c->_destroyed) c->OnApplicationPause(paused);
  }
}

void World::NotifyApplicationQuit() {
  if (_quitNotified) return;
  _quitNotified = true;
  const std::vector<Component*> all = _components;
  for (Component* c : all) {
    if (c->_created && !c->_destroyed) c->OnApplicationQuit();
  }
}

}  // namespace Engine
