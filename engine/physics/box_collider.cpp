/*
 * Turns full local edge lengths into a Bullet box at world scale.
 */
#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace Engine {

void BoxCollider::SetSize(Vector3 size) {
  _size = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 lossyScale) const {
  const Vector3 size = Vector3::Scale(_size, lossyScale);
  // Bullet takes half extents, and fabs keeps mirrored scales positive: size 2 at scale -3 gives
  // 3.
  const btVector3 half(AtLeastMinExtent(std::fabs(size.x) * 0.5f), AtLeastMinExtent(std::fabs(size.y) * 0.5f),
                       AtLeastMinExtent(std::fabs(size.z) * 0.5f));
  return std::make_unique<btBoxShape>(half);
}

}  // namespace Engine
