#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace Engine {

namespace {
// Slower than this (m/s, rad/s) for two seconds, a body falls asleep.
constexpr float SleepLinear = 0.1f;
constexpr float SleepAngular = 0.1f;

// Bullet's damping is the fraction of speed lost per second.
float DampingFor(float drag) { return drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f; }
}  // namespace

RigidBody::RigidBody() : _emptyShape(std::make_unique<btEmptyShape>()) {
  const btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _emptyShape.get(), btVector3(0, 0, 0));
  _body = std::make_unique<btRigidBody>(info);
  // Gravity is set per body by the physics world, which honours UseGravity.
  _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Most bodies have a single part: room for it now, so that one switched on mid-race (a wall's
  // brick at the punch) takes it on without allocating.
  _solids.reserve(1);
  ApplyMass();
  ApplyMotionSettings();
}

RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
  _physics = GetWorld().TryGet<PhysicsWorld>();
  if (_physics) _physics->Register(*this);
}

void RigidBody::OnDisable() {
  if (_physics) _physics->Unregister(*this);
}

void RigidBody::ApplyMass() {
  btVector3 inertia(0, 0, 0);
  if (!_isKinematic) {
    const btCollisionShape* shape = _body->getCollisionShape();
    if (shape && shape != _emptyShape.get()) {
      shape->calculateLocalInertia(_mass, inertia);
    } else {
      // No solid collider yet: something finite, so that the body can still turn.
      inertia = btVector3(1, 1, 1) * (0.1f * _mass);
    }
  }
  // Bullet marks a massless body static; ours are dynamic or kinematic, which the world decides.
  const int flags = _body->getCollisionFlags();
  _body->setMassProps(_isKinematic ? 0.0f : _mass, inertia);
  _body->setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
  _body->updateInertiaTensor();
}

Vector3 RigidBody::Factor(bool rotation) const {
  const int shift = rotation ? 3 : 0;
  const auto bits = static_cast<unsigned>(_constraints);
  auto free = [&](int axis) { return (bits >> (shift + axis)) & 1u ? 0.0f : 1.0f; };
  return {free(0), free(1), free(2)};
}

void RigidBody::ApplyMotionSettings() {
  _body->setLinearFactor(ToBullet(Factor(false)));
  _body->setAngularFactor(ToBullet(Factor(true)));
  _body->setDamping(DampingFor(_drag), DampingFor(_angularDrag));
  _body->setSleepingThresholds(SleepLinear, SleepAngular);
}

void RigidBody::SetMass(float mass) {
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    throw std::invalid_argument("RigidBody::SetMass on '" + Name() + "': mass must be positive, got " +
                                std::to_string(mass));
  }
  _mass = mass;
  ApplyMass();
}

void RigidBody::SetIsKinematic(bool isKinematic) {
  if (isKinematic == _isKinematic) return;
  _isKinematic = isKinematic;
  // Neither a body taken over by the game nor one handed back keeps the motion it had.
  _body->setLinearVelocity(btVector3(0, 0, 0));
  _body->setAngularVelocity(btVector3(0, 0, 0));
  ApplyMass();
  if (_physics) _physics->BodyFlagsChanged(*this);
}

void RigidBody::SetUseGravity(bool useGravity) {
  if (useGravity == _useGravity) return;
  _useGravity = useGravity;
  if (_physics && _registered) {
    _physics->ApplyGravity(*this);
    _body->activate(true);
  }
}

void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
  _constraints = constraints;
  ApplyMotionSettings();
  // Motion already under way on a frozen axis stops with the freeze.
  _body->setLinearVelocity(_body->getLinearVelocity() * ToBullet(Factor(false)));
  _body->setAngularVelocity(_body->getAngularVelocity() * ToBullet(Factor(true)));
}

void RigidBody::SetDrag(float drag) {
  _drag = drag > 0.0f ? drag : 0.0f;
  ApplyMotionSettings();
}

void RigidBody::SetAngularDrag(float angularDrag) {
  _angularDrag = angularDrag > 0.0f ? angularDrag : 0.0f;
  ApplyMotionSettings();
}

Vector3 RigidBody::Velocity() const { return FromBullet(_body->getLinearVelocity()); }

void RigidBody::SetVelocity(Vector3 velocity) {
  _body->setLinearVelocity(ToBullet(Vector3::Scale(velocity, Factor(false))));
  _body->activate(true);
}

Vector3 RigidBody::AngularVelocity() const { return FromBullet(_body->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(Vector3 angularVelocity) {
  _body->setAngularVelocity(ToBullet(Vector3::Scale(angularVelocity, Factor(true))));
  _body->activate(true);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  if (_isKinematic) return;
  // Bullet applies the freeze factors to forces and impulses itself.
  switch (mode) {
    case ForceMode::Force:
      _body->applyCentralForce(ToBullet(force));
      break;
    case ForceMode::Acceleration:
      _body->applyCentralForce(ToBullet(force * _mass));
      break;
    case ForceMode::Impulse:
      _body->applyCentralImpulse(ToBullet(force));
      break;
    case ForceMode::VelocityChange:
      _body->applyCentralImpulse(ToBullet(force * _mass));
      break;
  }
  _body->activate(true);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      _body->applyTorque(ToBullet(torque));
      break;
    case ForceMode::Impulse:
      _body->applyTorqueImpulse(ToBullet(torque));
      break;
    // These two ignore the inertia: the angular velocity changes by the value (over one step).
    case ForceMode::Acceleration:
      SetAngularVelocity(AngularVelocity() + torque * Time::FixedStep);
      break;
    case ForceMode::VelocityChange:
      SetAngularVelocity(AngularVelocity() + torque);
      break;
  }
  _body->activate(true);
}

bool RigidBody::IsSleeping() const { return _body->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::WakeUp() { _body->activate(true); }

std::optional<BodyPose> RigidBody::InterpolatedPose(float fraction) const {
  if (!_steppedLast || !_inWorld || _isKinematic) return std::nullopt;
  const Transform& t = GetTransform();
  if (t.Position() != _position || t.Rotation() != _rotation) return std::nullopt;
  fraction = Mathf::Clamp01(fraction);
  return BodyPose{Vector3::LerpUnclamped(_previousStepPosition, _position, fraction),
                  Quaternion::Slerp(_previousStepRotation, _rotation, fraction)};
}

}  // namespace Engine
