#pragma once
// A camera placement the main camera can take: where to stand (its own transform, or a follow
// target plus an offset), what to look at (its own rotation, or a look-at target plus an
// offset) and how wide to see. The CameraSystem lets the live virtual camera with the highest
// priority drive the main camera. Every enabled virtual camera updates its transform in the
// late frame, live or not, so switching to one finds it already in place.
#include <cstdint>

#include "engine/camera/camera_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"

namespace Engine {

enum class FollowSpace {
  World,   // the offset is in world axes
  Target,  // the offset turns with the target
};

class VirtualCamera : public Component {
 public:
  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }

  SceneObject* Follow() const { return _follow.Get(); }
  void SetFollow(SceneObject* target) { _follow = target; }
  Vector3 FollowOffset() const { return _followOffset; }
  void SetFollowOffset(Vector3 offset, FollowSpace space = FollowSpace::World) {
    _followOffset = offset;
    _followSpace = space;
  }
  FollowSpace GetFollowSpace() const { return _followSpace; }

  SceneObject* LookAt() const { return _lookAt.Get(); }
  void SetLookAt(SceneObject* target) { _lookAt = target; }
  // In world axes, added to the look-at target's position.
  Vector3 LookAtOffset() const { return _lookAtOffset; }
  void SetLookAtOffset(Vector3 offset) { _lookAtOffset = offset; }

  // Vertical field of view in degrees, kept within [1, 179].
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);

  // Driving the main camera at the moment (or blending towards it).
  bool IsLive() const;

  // Places the transform from the targets (a target that is gone is left out) and returns the state.
  CameraState UpdateState();
  // The state as of the last update.
  CameraState State() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraSystem;

  int _priority = 10;
  Ref<SceneObject> _follow;
  Vector3 _followOffset;
  FollowSpace _followSpace = FollowSpace::World;
  Ref<SceneObject> _lookAt;
  Vector3 _lookAtOffset;
  float _fieldOfView = 60.0f;
  std::uint64_t _activation = 0;  // set by the system when enabled: later wins a tie
};

}  // namespace Engine
