#pragma once
// A collision volume on a scene object. With no rigid body on its object or a parent it is static;
// otherwise it moves with the nearest such body. A trigger stops nothing and reports what enters it.
// A disabled collider, or one on an inactive object, is out of the physics world and touches nothing.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
 public:
  static constexpr int LayerCount = 32;

  ~Collider() override;

  // Centre of the volume in the object's local space (scaled with the object).
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);
  // Collision layer, 0..31; PhysicsWorld::SetLayerCollision decides which layers meet.
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  // The body this collider moves with as of the last physics update, or nullptr when static.
  RigidBody* AttachedRigidBody() const { return _body; }

 protected:
  Collider();
  // Shapes never get thinner than this, so that a collider scaled to nothing stays well formed.
  static constexpr float MinExtent = 1e-4f;
  static float AtLeastMinExtent(float extent) { return extent > MinExtent ? extent : MinExtent; }

  // A shape parameter changed: the shape is rebuilt before the next step or query.
  void ShapeChanged() { _shapeDirty = true; }
  // The shape in its own frame, centred on Center, sized for the object's world scale.
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const = 0;

 private:
  friend class PhysicsWorld;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Content values.
  Vector3 _center;
  bool _isTrigger = false;
  int _layer = 0;

  // Kept by the physics world.
  PhysicsWorld* _physics = nullptr;
  std::uint32_t _sequence = 0;  // creation order: the order contact events are delivered in
  bool _registered = false;
  bool _needsAttach = true;  // the world must (re)decide how this collider enters Bullet
  bool _shapeDirty = true;
  std::unique_ptr<btCollisionShape> _shape;
  Vector3 _shapeScale;
  // Static colliders and triggers are collision objects of their own; solid colliders of a body
  // are parts of the body's shape instead.
  std::unique_ptr<btCollisionObject> _object;
  bool _inWorld = false;
  RigidBody* _body = nullptr;
  const Transform* _parentSeen = nullptr;  // the parent when attached, to notice reparenting
  // Own objects: the pose last given to Bullet. Body parts: the pose relative to the body's object.
  Vector3 _position;
  Quaternion _rotation;
  std::uint64_t _poseStamp = 0;  // the transform's PoseStamp when last given to Bullet; 0: not yet
};

}  // namespace Engine
