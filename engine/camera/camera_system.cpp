#include "engine/camera/camera_system.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"

namespace Engine {

namespace {
// Float steps of a frame time rarely add up to the blend time exactly.
constexpr float BlendEndTolerance = 1e-4f;
}  // namespace

void CameraSystem::SetDefaultBlend(float seconds, CameraBlendEase ease) { _defaultBlend = {seconds, ease}; }

void CameraSystem::SetBlend(std::string fromCamera, std::string toCamera, CameraBlend blend) {
  for (PairBlend& b : _blends) {
    if (b.from == fromCamera && b.to == toCamera) {
      b.blend = blend;
      return;
    }
  }
  _blends.push_back({std::move(fromCamera), std::move(toCamera), blend});
}

CameraBlend CameraSystem::BlendBetween(const std::string& fromCamera, const std::string& toCamera) const {
  const PairBlend* fromAny = nullptr;
  const PairBlend* anyTo = nullptr;
  for (const PairBlend& b : _blends) {
    const bool fromMatches = b.from == fromCamera, toMatches = b.to == toCamera;
    if (fromMatches && toMatches) return b.blend;
    if (fromMatches && b.to.empty() && !fromAny) fromAny = &b;
    if (b.from.empty() && toMatches && !anyTo) anyTo = &b;
  }
  if (fromAny) return fromAny->blend;
  if (anyTo) return anyTo->blend;
  return _defaultBlend;
}

Camera* CameraSystem::MainCamera() const {
  for (const CameraEntry& e : _cameras) {
    if (e.camera->IsMain()) return e.camera;
  }
  return _cameras.empty() ? nullptr : _cameras.front().camera;
}

void CameraSystem::Register(Camera& camera) {
  for (const CameraEntry& e : _cameras) {
    if (e.camera == &camera) return;
  }
  const CameraEntry entry{&camera, camera._order};
  const auto at =
      std::upper_bound(_cameras.begin(), _cameras.end(), entry,
                       [](const CameraEntry& a, const CameraEntry& b) { return a.order < b.order; });
  _cameras.insert(at, entry);
}

void CameraSystem::Unregister(Camera& camera) {
  std::erase_if(_cameras, [&](const CameraEntry& e) { return e.camera == &camera; });
}

void CameraSystem::Register(VirtualCamera& camera) {
  camera._activation = ++_activations;
  if (std::find(_virtualCameras.begin(), _virtualCameras.end(), &camera) == _virtualCameras.end()) {
    _virtualCameras.push_back(&camera);
  }
}

void CameraSystem::Unregister(VirtualCamera& camera) { std::erase(_virtualCameras, &camera); }

VirtualCamera* CameraSystem::PickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : _virtualCameras) {
    if (!best || c->_priority > best->_priority ||
        (c->_priority == best->_priority && c->_activation > best->_activation)) {
      best = c;
    }
  }
  return best;
}

void CameraSystem::Switch(VirtualCamera* next) {
  VirtualCamera* previous = _live.Get();
  _live = next;
  if (!next) {
    _blending = false;
    return;
  }
  // A camera destroyed while live is left by its name's blend as if it were any camera.
  const CameraBlend blend = _drove ? BlendBetween(previous ? previous->Name() : std::string(), next->Name())
                                   : CameraBlend{0.0f, CameraBlendEase::Cut};
  if (blend.IsCut()) {
    _blending = false;
    return;
  }
  // From where the main camera is now; a blend cut short starts again from its midway pose.
  _fromState = _output;
  _from = _blending ? Ref<VirtualCamera>() : Ref<VirtualCamera>(previous);
  _blend = blend;
  _elapsed = 0.0f;
  _blending = true;
  _blendStartedThisFrame = true;
}

void CameraSystem::LateFrame(float deltaTime) {
  // Only the cameras the picture comes from follow their targets; a virtual camera keeps no
  // state of its own between frames, so one that goes live later is placed on that frame.
  VirtualCamera* best = PickLive();
  if (best != _live.Get()) Switch(best);
  _drove = best != nullptr;
  if (!best) return;
  best->UpdateState();
  if (VirtualCamera* from = _from.Get(); _blending && from && from != best && from->IsActiveAndEnabled())
    from->UpdateState();

  CameraState state = best->State();
  if (_blending) {
    if (!_blendStartedThisFrame) _elapsed += std::max(deltaTime, 0.0f);
    _blendStartedThisFrame = false;
    if (VirtualCamera* from = _from.Get(); from && from->IsActiveAndEnabled()) _fromState = from->State();
    const float progress = _elapsed / _blend.seconds;
    if (progress >= 1.0f - BlendEndTolerance) {
      _blending = false;
    } else {
      state = CameraState::Lerp(_fromState, state, _blend.Evaluate(progress));
    }
  }
  _output = state;
  if (Camera* main = MainCamera()) {
    main->GetTransform().SetPositionAndRotation(state.position, state.rotation);
    main->SetFieldOfView(state.fieldOfView);
  }
}

}  // namespace Engine
