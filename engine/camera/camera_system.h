#pragma once
// Chooses the live virtual camera and drives the main camera from it, in the late frame (after
// animation, before layout and rendering).
//
// The live camera is the enabled virtual camera (on an active object) with the highest
// priority; between equal priorities the one enabled most recently wins. When the live camera
// changes, the main camera's position, rotation and field of view blend from where they were
// (following the old camera while it stays enabled) to the new camera over the blend chosen for
// that pair of cameras, or the default blend. A blend of 0 s cuts. The first live camera, or one
// after a time without any, takes over at once. Without a live camera the main camera is left
// where it is.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_state.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace Engine {

class Camera;
class VirtualCamera;

class CameraSystem final : public System {
 public:
  CameraSystem() = default;

  void SetDefaultBlend(float seconds, CameraBlendEase ease = CameraBlendEase::EaseInOut);
  const CameraBlend& DefaultBlend() const { return _defaultBlend; }
  // The blend for a switch between two virtual cameras, named by their objects; an empty name
  // stands for any camera. An exact pair wins over (from, any), which wins over (any, to).
  void SetBlend(std::string fromCamera, std::string toCamera, CameraBlend blend);
  void ClearBlends() { _blends.clear(); }
  CameraBlend BlendBetween(const std::string& fromCamera, const std::string& toCamera) const;

  VirtualCamera* LiveCamera() const { return _live.Get(); }
  bool IsBlending() const { return _blending; }
  // The main camera (see Camera::Main).
  Camera* MainCamera() const;
  // What the main camera was last given.
  const CameraState& Output() const { return _output; }

  void LateFrame(float deltaTime) override;

  // --- Called by the camera components. ---
  std::uint64_t NextCameraOrder() { return ++_cameraOrder; }
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  void Register(VirtualCamera& camera);
  void Unregister(VirtualCamera& camera);

 private:
  struct PairBlend {
    std::string from;
    std::string to;
    CameraBlend blend;
  };
  struct CameraEntry {
    Camera* camera;
    std::uint64_t order;
  };

  VirtualCamera* PickLive() const;
  void Switch(VirtualCamera* next);

  std::vector<CameraEntry> _cameras;  // enabled cameras in order of creation
  std::vector<VirtualCamera*> _virtualCameras;
  std::uint64_t _cameraOrder = 0;
  std::uint64_t _activations = 0;

  CameraBlend _defaultBlend;
  std::vector<PairBlend> _blends;

  Ref<VirtualCamera> _live;
  bool _drove = false;  // a live camera drove the main camera in the last frame
  bool _blending = false;
  bool _blendStartedThisFrame = false;
  CameraBlend _blend;
  float _elapsed = 0.0f;
  Ref<VirtualCamera> _from;  // followed while it stays enabled
  CameraState _fromState;
  CameraState _output;
};

}  // namespace Engine
