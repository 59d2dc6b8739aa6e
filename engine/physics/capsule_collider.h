#pragma once
// A capsule: a cylinder with hemispherical caps, lying along one local axis. Runners stand on an
// upright capsule and lie along their forward axis while swimming, so the axis can change at run time.
#include "engine/physics/collider.h"

namespace Engine {

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y)
      : _radius(radius), _height(height), _axis(axis) {}

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  // Total length along the axis, caps included; a height below twice the radius makes a sphere.
  float Height() const { return _height; }
  void SetHeight(float height);
  CapsuleAxis Direction() const { return _axis; }
  void SetDirection(CapsuleAxis axis);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;

  float _radius = 0.5f;
  float _height = 2.0f;
  CapsuleAxis _axis = CapsuleAxis::Y;
};

}  // namespace Engine
