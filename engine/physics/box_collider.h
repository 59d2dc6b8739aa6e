#pragma once
// A box-shaped collision volume.
#include "engine/physics/collider.h"

namespace Engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vector3 size) : _size(size) {}

  // Full edge lengths in the object's local space.
  Vector3 Size() const { return _size; }
  void SetSize(Vector3 size);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;

  Vector3 _size = Vector3::One();
};

}  // namespace Engine
