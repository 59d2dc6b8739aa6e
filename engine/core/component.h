#pragma once
// Behaviour attached to a scene object. A subclass overrides only the hooks it needs; the frame
// loop calls per-frame and per-step hooks only on components that override them.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Engine {

class SceneObject;
class Transform;
class World;
class Scene;
class Injector;
class Sequence;
class SequenceHandle;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& GetSceneObject() const { return *_owner; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  Scene& GetScene() const;
  const std::string& Name() const;

  // The component's own switch; a disabled component gets no per-frame hooks.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, created, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const { return _activeAndEnabled; }
  // Whether OnFirstFrame has run; hooks outside the world's own walks wait for it too.
  bool HadFirstFrame() const { return _firstFrameDone; }

  // Timed sequences run on this component and stop when it is disabled or destroyed. They may be
  // started from OnCreate; a component that is not active and enabled cannot start one.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle& handle);
  void StopAllSequences();
  // Calls `call` after `seconds` of game time; cancelled when the component is destroyed.
  void CallAfter(float seconds, std::function<void()> call);
  template <class T>
  void CallAfter(float seconds, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    CallAfter(seconds, [self, method] { (self->*method)(); });
  }
  void CancelDelayedCalls();

  // --- Hooks, called by the engine only. ---
  // Declares the injected fields and injection methods of this component.
  virtual void Inject(Injector& /*injector*/) {}
  virtual void OnCreate() {}
  // Once, before the component's first physics step or frame hook, wherever in a frame it was
  // created or first enabled; first frames run in the order they became due.
  virtual void OnFirstFrame() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnPhysicsStep() { _overridesPhysicsStep = false; }
  virtual void OnFrame() { _overridesFrame = false; }
  virtual void OnCollision(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnIKPass(int /*layer*/) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class SceneObject;
  friend class SequenceScheduler;

  // Active and enabled, or in its creation hook on the way there: game code starts sequences in
  // OnCreate, and the world stops them if the component does not come to life after all.
  bool CanStartSequences() const;

  SceneObject* _owner = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _activeAndEnabled = false;
  bool _firstFrameDone = false;
  bool _firstFramePending = false;
  bool _destroyed = false;
  bool _overridesPhysicsStep = true;
  bool _overridesFrame = true;
  // Listed for the step and frame walks (or waiting to be); only live components are.
  bool _inStepHooks = false;
  bool _inFrameHooks = false;
  std::uint64_t _hookOrder = 0;  // creation order, which the walks keep
  int _runningSequences = 0;
  int _pendingCalls = 0;
};

}  // namespace Engine
