#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the object tree.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return _owner; }

  // Local pose, relative to the parent.
  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) {
    _localPosition = p;
    Touch();
  }
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q) {
    _localRotation = q.Normalized();
    Touch();
  }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) {
    _localScale = s;
    Touch();
  }
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) {
    _localRotation = Quaternion::Euler(degrees);
    Touch();
  }

  // World pose.
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // World scale, ignoring the skew a rotated non-uniform parent would add.
  Vector3 LossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

  void Translate(Vector3 offset, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
    LookAt(target.Position(), worldUp);
  }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
  Matrix4x4 LocalToWorldMatrix() const;

  // The tree. Reparenting keeps the world pose unless worldPositionStays is false, in which case
  // the local pose is kept. A parent inside this object's own subtree is refused.
  Transform* Parent() const { return _parent; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  std::size_t ChildCount() const { return _children.size(); }
  Transform& GetChild(std::size_t index) const { return *_children.at(index); }
  const std::vector<Transform*>& Children() const { return _children; }
  // Makes room for `count` more children, for a parent that takes objects in during play.
  void ReserveChildren(std::size_t count) { _children.reserve(_children.size() + count); }
  // A direct child by name, or nullptr.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;

  // A stamp that grows whenever the world pose may have changed: the local pose of this transform
  // or of any parent, or the chain of parents itself. Equal stamps mean an unchanged world pose, so
  // a cached world position can be kept (the physics world does so for still colliders).
  std::uint64_t PoseStamp() const {
    std::uint64_t stamp = _version;
    for (const Transform* t = _parent; t; t = t->_parent) stamp = t->_version > stamp ? t->_version : stamp;
    return stamp;
  }
  // The same from the parent's PoseStamp, for walks over many siblings that read it once.
  std::uint64_t PoseStampUnder(std::uint64_t parentStamp) const {
    return _version > parentStamp ? _version : parentStamp;
  }

 private:
  friend class World;
  friend class Scene;
  void DetachFromParent();
  // Stamps a change with the world's next number, which is larger than every stamp before it.
  void Touch() { _version = ++*_clock; }

  SceneObject& _owner;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  std::uint64_t* _clock;  // the world's count of pose changes
  std::uint64_t _version = 0;
};

}  // namespace Engine
