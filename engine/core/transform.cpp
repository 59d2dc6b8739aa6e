/*
 * Stores a local pose per transform and works out world values by walking up the parent chain on
 * each call. World setters convert back to local values through the parent, then Touch raises the
 * stamp that PoseStamp reports. SetParent rewires the tree, restores the world pose if asked and
 * notifies the world last.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {

namespace {
Vector3 SafeDivide(Vector3 a, Vector3 b) {
  // A zero scale axis yields 0 instead of infinity or NaN.
  auto div = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

// Uses the owner's scene, so SceneObject must declare _scene before _transform.
Transform::Transform(SceneObject& owner) : _owner(owner), _clock(&owner.GetWorld().PoseClock()) { Touch(); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move: with position x 10, scale 2 and no rotation, local x 1 becomes
  // 12.
  const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes the outermost parent first, then this transform's steps in reverse: x 12 gives (12 -
  // 10) / 2 = 1.
  const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  return SafeDivide(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

Vector3 Transform::Position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
  Touch();
}

Quaternion Transform::Rotation() const {
  return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
  const Quaternion q = world.Normalized();
  _localRotation = _parent ? (_parent->Rotation().Inverse() * q).Normalized() : q;
  Touch();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
  return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
  SetPosition(Position() + (relativeTo == Space::Self ? Rotation() * offset : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion delta = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left.
    _localRotation = (_localRotation * delta).Normalized();
    Touch();
  } else {
    SetRotation(delta * Rotation());
  }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 forward = worldTarget - Position();
  if (forward.IsNearlyZero()) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : _children) {
    if (child->_owner.Name() == name) return child;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  std::erase(_parent->_children, this);
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // A cycle would make every walk up the parents endless. IsChildOf counts the transform itself,
  // so self-parenting is refused too.
  if (parent && parent->IsChildOf(*this)) {
    throw std::invalid_argument("SetParent: '" + parent->_owner.Name() + "' is inside the subtree of '" +
                                _owner.Name() + "'");
  }
  // Captured while the old parent chain is still linked.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();
  const bool wasActive = _owner.ActiveInHierarchy();
  Transform* const oldParent = _parent;

  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // World scale 6 under a parent of scale 2 becomes local 3.
    _localScale = parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale;
  }
  // Needed even when the local pose is kept, because the new parent changes the world pose.
  Touch();
  _owner.GetWorld().OnReparented(_owner, oldParent, wasActive);
}

}  // namespace Engine
