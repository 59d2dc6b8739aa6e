#include "engine/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis axis) {
  if (axis == _axis) return;
  _axis = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 lossyScale) const {
  const float sx = std::fabs(lossyScale.x);
  const float sy = std::fabs(lossyScale.y);
  const float sz = std::fabs(lossyScale.z);
  // The length scales with the capsule's own axis, the radius with the wider of the other two.
  float along = sy;
  float across = std::max(sx, sz);
  if (_axis == CapsuleAxis::X) {
    along = sx;
    across = std::max(sy, sz);
  } else if (_axis == CapsuleAxis::Z) {
    along = sz;
    across = std::max(sx, sy);
  }
  const float radius = AtLeastMinExtent(_radius * across);
  // Bullet measures only the straight part between the two cap centres.
  const float straight = std::max(0.0f, _height * along - 2.0f * radius);
  switch (_axis) {
    case CapsuleAxis::X:
      return std::make_unique<btCapsuleShapeX>(radius, straight);
    case CapsuleAxis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, straight);
    case CapsuleAxis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace Engine
