/*
 * Registers with the CameraSystem while enabled, and on UpdateState moves its own transform to the
 * follow target, then turns it to the look-at target. The pose is kept in that transform, so State
 * reads it back without touching the targets.
 */
#include "engine/camera/virtual_camera.h"

#include <cmath>

#include "engine/camera/camera_system.h"
#include "engine/core/world.h"

namespace Engine {

void VirtualCamera::SetFieldOfView(float degrees) {
  if (std::isfinite(degrees)) _fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

bool VirtualCamera::IsLive() const {
  const auto* system = GetWorld().TryGet<CameraSystem>();
  return system && system->LiveCamera() == this;
}

void VirtualCamera::OnEnable() {
  // Each enabling counts as a new activation, so it wins ties against cameras of equal priority
  // enabled earlier.
  if (auto* system = GetWorld().TryGet<CameraSystem>()) system->Register(*this);
}

void VirtualCamera::OnDisable() {
  if (auto* system = GetWorld().TryGet<CameraSystem>()) system->Unregister(*this);
}

CameraState VirtualCamera::UpdateState() {
  Transform& t = GetTransform();
  if (SceneObject* follow = _follow.Get()) {
    const Transform& target = follow->GetTransform();
    const Vector3 offset = _followSpace == FollowSpace::Target ? target.Rotation() * _followOffset : _followOffset;
    t.SetPosition(target.Position() + offset);
  }
  if (SceneObject* look = _lookAt.Get()) {
    // Measured from the position just set above; turning before moving would aim from the previous
    // place.
    const Vector3 direction = look->GetTransform().Position() + _lookAtOffset - t.Position();
    // Standing on the target there is nowhere to look; keep the rotation.
    if (!direction.IsNearlyZero()) t.SetRotation(Quaternion::LookRotation(direction));
  }
  return State();
}

CameraState VirtualCamera::State() const {
  const Transform& t = GetTransform();
  return {t.Position(), t.Rotation(), _fieldOfView};
}

}  // namespace Engine
