#pragma once
// An engine facility that the frame loop drives: physics, sequences, tweens, animation, cameras,
// user interface. The World calls each hook for every system in the order the systems were added.
namespace Engine {

class Component;
class SceneObject;
class Transform;
class World;

class System {
 public:
  virtual ~System() = default;

  virtual void RouteInput() {}
  // After every component's OnPhysicsStep, once per fixed step.
  virtual void PhysicsStep(float /*fixedStep*/) {}
  // After every component's OnFrame.
  virtual void Frame(float /*deltaTime*/) {}
  virtual void Animate(float /*deltaTime*/) {}
  // Cameras and layout: the last step before rendering.
  virtual void LateFrame(float /*deltaTime*/) {}
  virtual void EndOfFrame() {}
  // An object is about to be freed (its components have had OnDestroy).
  virtual void ObjectDestroyed(SceneObject& /*object*/) {}
  // A born object moved from `oldParent` (null: a root) to another parent (or to the root).
  virtual void ObjectReparented(SceneObject& /*object*/, Transform* /*oldParent*/) {}
  // A component was added to a born object.
  virtual void ComponentAttached(Component& /*component*/) {}
};

}  // namespace Engine
