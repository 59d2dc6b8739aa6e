#pragma once
// A sphere-shaped collision volume. Under non-uniform scale it takes the largest axis scale.
#include "engine/physics/collider.h"

namespace Engine {

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) : _radius(radius) {}

  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;

  float _radius = 0.5f;
};

}  // namespace Engine
