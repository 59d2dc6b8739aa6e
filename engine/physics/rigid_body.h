#pragma once
// Puts a scene object under physics. A dynamic body is moved by Bullet and its pose written back to
// the transform after each step; a kinematic body is moved by the game through its transform and
// pushes dynamic bodies out of its way. Either way, a transform the game sets directly is taken over
// by the physics world before the next step. The body's solid colliders are those on its object and
// on children that have no body of their own; it turns about the centre of the first of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorld;

// Axes on which the body may not move or turn (world axes).
enum class RigidBodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool HasAny(RigidBodyConstraints set, RigidBodyConstraints flags) {
  return (set & flags) != RigidBodyConstraints::None;
}

// Where a body stands: its object's world position and rotation.
struct BodyPose {
  Vector3 position;
  Quaternion rotation;
};

enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // metres per second squared, over the next step, whatever the mass
  Impulse,         // newton-seconds, at once: the velocity changes by impulse / mass
  VelocityChange,  // metres per second, at once, whatever the mass
};

class RigidBody final : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  // Kilograms; values at or below zero are refused.
  float Mass() const { return _mass; }
  void SetMass(float mass);
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool isKinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  RigidBodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidBodyConstraints constraints);
  // Fraction of speed lost per second is 1 - e^-drag (0: none).
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);

  // World space, metres per second. Components on frozen axes are dropped.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  // World space, radians per second.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 angularVelocity);

  // Kinematic bodies ignore forces and impulses.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddImpulse(Vector3 impulse) { AddForce(impulse, ForceMode::Impulse); }
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // A body at rest for a while sleeps until something touches it, moves it or changes its velocity.
  bool IsSleeping() const;
  void WakeUp();

  // Where to draw the body: `fraction` (0..1) of the way from its pose before the last physics
  // step to its pose after it, so that motion looks smooth between the fixed steps at any refresh
  // rate. Game code goes on reading and setting the step poses through the transform. Empty when
  // there is nothing to blend and the transform is drawn as it is: a kinematic body (the game
  // moves it), one the last step did not move, or one the game has placed since (a teleport
  // shows where it was put, and the next step starts the blend afresh from there).
  std::optional<BodyPose> InterpolatedPose(float fraction) const;

 private:
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;
  void ApplyMass();
  void ApplyMotionSettings();
  Vector3 Factor(bool rotation) const;

  // Content values.
  float _mass = 1.0f;
  bool _isKinematic = false;
  bool _useGravity = true;
  RigidBodyConstraints _constraints = RigidBodyConstraints::None;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;

  // Kept by the physics world.
  PhysicsWorld* _physics = nullptr;
  std::unique_ptr<btRigidBody> _body;
  std::unique_ptr<btCollisionShape> _emptyShape;
  std::unique_ptr<btCompoundShape> _compound;
  std::vector<Collider*> _solids;  // in creation order; compound children in the same order
  bool _usesCompound = false;
  bool _registered = false;
  bool _inWorld = false;
  bool _shapeDirty = true;
  bool _needsReadd = false;  // kinematic flag changed: pairs must be filtered anew
  int _layer = 0;            // the first solid collider's
  Vector3 _centerOfMass;     // relative to the object, in world units along the object's axes
  Vector3 _position;         // the object's pose last given to or taken from Bullet
  Quaternion _rotation;
  Vector3 _velocityBeforeStep;
  // The pose before the last step, when that step moved the body (the pose after it is _position
  // and _rotation).
  Vector3 _previousStepPosition;
  Quaternion _previousStepRotation;
  bool _steppedLast = false;
  bool _activeBeforeStep = false;  // awake when the last step began
  // The newest pose stamp of the body's object and its solids when the world last compared them
  // with what Bullet holds: while it stays, nothing of the body moved and the comparison is skipped.
  std::uint64_t _partsStamp = 0;
};

}  // namespace Engine
