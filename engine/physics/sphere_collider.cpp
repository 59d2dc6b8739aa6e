/*
 * Sizes the Bullet sphere for a collider from its radius and the object's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 lossyScale) const {
  // Magnitudes, so a mirrored axis counts too: scale (-3, 1, 2) gives 3.
  const float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
  return std::make_unique<btSphereShape>(AtLeastMinExtent(_radius * scale));
}

}  // namespace Engine
