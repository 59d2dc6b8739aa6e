/*
 * Turns the drag direction into horizontal motion on each physics step and counts the pickups that
 * reach the runner. OnPhysicsStep drives the body found in OnCreate, or the transform when there
 * is none, and then turns the runner. Collect is called from outside; it raises the new total
 * first and animates the body afterwards.
 */
#include "content/sandbox/runner.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/tween/tween.h"
#include "content/sandbox/drag_steering.h"

namespace Sandbox {

using Engine::Vector3;

void Runner::SetContent(Content content) { _content = std::move(content); }

void Runner::SetSpeed(float speed) { _speed = std::clamp(speed, MinSpeed, MaxSpeed); }

Vector3 Runner::DesiredVelocity() const {
  const Engine::Vector2 d = _content.steering ? _content.steering->Direction() : Engine::Vector2::Zero();
  // The drag's y becomes world z: a direction of (0, 1) at speed 5 gives (0, 0, 5).
  return Vector3(d.x, 0.0f, d.y) * _speed;
}

void Runner::OnCreate() { _rigidBody = GetSceneObject().GetComponent<Engine::RigidBody>(); }

void Runner::OnPhysicsStep() {
  const Vector3 velocity = DesiredVelocity();
  if (_rigidBody) {
    // Gravity keeps its say over the vertical part.
    _rigidBody->SetVelocity({velocity.x, _rigidBody->Velocity().y, velocity.z});
  } else {
    GetTransform().Translate(velocity * GetWorld().GetTime().FixedDeltaTime(), Engine::Space::World);
  }
  // Below 0.001 units per second there is no heading to normalize, so the last facing stays.
  if (velocity.SqrMagnitude() > 1e-6f) FaceTowards(velocity);
}

void Runner::FaceTowards(Vector3 direction) {
  Engine::Transform& t = GetTransform();
  // Each step closes a quarter of the remaining angle: 90 degrees off becomes 67.5, then about
  // 50.6.
  const Engine::Quaternion target = Engine::Quaternion::LookRotation(direction.Normalized());
  // A quick turn rather than a snap, so a jittery finger does not shake the body.
  t.SetRotation(Engine::Quaternion::Slerp(t.Rotation(), target, 0.25f));
}

void Runner::Collect() {
  ++_collected;
  _collectedChanged.Raise(_collected);
  if (!_content.body) return;
  const float from = _muscle;
  _muscle = std::min(_muscle + 20.0f, Engine::SkinnedMeshRenderer::MaxBlendShapeWeight);
  // Two running tweens would both write the same weight, so the earlier one ends first.
  _grow.Kill();
  _grow = Engine::Tween::Float(GetSceneObject(), from, _muscle, 0.4f, [body = _content.body](float w) {
            if (body) body->SetBlendShapeWeight(0, w);
          }).SetEase(Engine::Ease::OutBack);
}

}  // namespace Sandbox
