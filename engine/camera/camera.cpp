/*
 * Turns a transform and lens settings into view and projection matrices, and converts points
 * between world and screen. The setters pull bad input into range, because the maths divides by
 * the aspect, the near-to-far distance and the tangent of half the field of view. Matrices and
 * point conversions share VerticalFieldOfView(), so they agree at every aspect. The lifecycle
 * hooks list the camera in the world's CameraSystem, where Main() looks it up.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {

namespace {
constexpr float MinFieldOfView = 1.0f;
constexpr float MaxFieldOfView = 179.0f;
constexpr float MinDepth = 1e-6f;
}  // namespace

Camera* Camera::Main(const World& world) {
  const auto* system = world.TryGet<CameraSystem>();
  return system ? system->MainCamera() : nullptr;
}

// The order is taken once, here, so a camera that is disabled and enabled again returns to its old
// place in the system's list.
void Camera::OnCreate() {
  if (auto* system = GetWorld().TryGet<CameraSystem>()) _order = system->NextCameraOrder();
}

void Camera::OnEnable() {
  if (auto* system = GetWorld().TryGet<CameraSystem>()) system->Register(*this);
}

void Camera::OnDisable() {
  if (auto* system = GetWorld().TryGet<CameraSystem>()) system->Unregister(*this);
}

// A NaN or infinite angle is ignored and the previous one stays.
void Camera::SetFieldOfView(float degrees) {
  if (std::isfinite(degrees)) _fieldOfView = Mathf::Clamp(degrees, MinFieldOfView, MaxFieldOfView);
}

void Camera::SetReferenceAspect(float aspect) {
  _referenceAspect = std::isfinite(aspect) && aspect > 0.0f ? aspect : 0.0f;
}

float Camera::VerticalFieldOfView() const {
  // With 60 degrees framed at 0.5625, an aspect of 0.45 gives tan(30°) * 0.5625 / 0.45 = 0.722, so
  // about 71.6 degrees.
  if (_referenceAspect <= 0.0f || Aspect() >= _referenceAspect) return _fieldOfView;
  // tan(v/2) * aspect is the horizontal half-extent: hold it at the reference's.
  const float half = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f) * _referenceAspect / Aspect();
  return Mathf::Clamp(2.0f * std::atan(half) * Mathf::Rad2Deg, MinFieldOfView, MaxFieldOfView);
}

float Camera::HorizontalFieldOfView() const {
  const float half = std::tan(VerticalFieldOfView() * Mathf::Deg2Rad * 0.5f) * Aspect();
  return 2.0f * std::atan(half) * Mathf::Rad2Deg;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  _near = std::isfinite(nearPlane) && nearPlane > 0.0f ? nearPlane : 0.01f;
  // Needs _near settled first. The fallback lies beyond it: planes (5, 2) become 5 and 11.
  _far = std::isfinite(farPlane) && farPlane > _near ? farPlane : _near * 2.0f + 1.0f;
}

void Camera::SetPixelSize(int width, int height) {
  _pixelWidth = std::max(width, 1);
  _pixelHeight = std::max(height, 1);
}

Vector3 Camera::Position() const { return GetTransform().Position(); }
Vector3 Camera::Forward() const { return GetTransform().Forward(); }

Matrix4x4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const Quaternion r = t.Rotation();
  const Vector3 p = t.Position();
  // The rotated axes as rows form the inverse rotation; the dot products below then move the
  // camera's position to the origin.
  const Vector3 axes[3] = {r * Vector3::Right(), r * Vector3::Up(), r * Vector3::Forward()};
  Matrix4x4 view;
  for (int row = 0; row < 3; ++row) {
    const Vector3& a = axes[row];
    view.At(row, 0) = a.x;
    view.At(row, 1) = a.y;
    view.At(row, 2) = a.z;
    view.At(row, 3) = -Vector3::Dot(a, p);
  }
  return view;
}

Matrix4x4 Camera::ProjectionMatrix() const {
  const float f = 1.0f / std::tan(VerticalFieldOfView() * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 p;
  p.m.fill(0.0f);
  p.At(0, 0) = f / Aspect();
  p.At(1, 1) = f;
  // With planes 1 and 3 these two terms are 1.5 and -1.5: depth 1 gives 0, and depth 3 gives (4.5
  // - 1.5) / 3 = 1.
  p.At(2, 2) = _far / (_far - _near);
  p.At(2, 3) = -_near * _far / (_far - _near);
  p.At(3, 2) = 1.0f;
  return p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  const Vector3 v = t.Rotation().Inverse() * (world - t.Position());
  // A point in the camera's plane has no projection; nudge it off the plane rather than divide by 0.
  const float depth = std::fabs(v.z) < MinDepth ? (v.z < 0.0f ? -MinDepth : MinDepth) : v.z;
  const float f = 1.0f / std::tan(VerticalFieldOfView() * Mathf::Deg2Rad * 0.5f);
  const float ndcX = f / Aspect() * v.x / depth;
  const float ndcY = f * v.y / depth;
  // Returns the depth without the nudge, so its sign stays true for callers.
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(_pixelWidth),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(_pixelHeight), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float f = 1.0f / std::tan(VerticalFieldOfView() * Mathf::Deg2Rad * 0.5f);
  const float ndcX = screen.x / static_cast<float>(_pixelWidth) * 2.0f - 1.0f;
  const float ndcY = screen.y / static_cast<float>(_pixelHeight) * 2.0f - 1.0f;
  // Multiplying by the depth undoes the perspective divide, so a depth of 0 gives the camera's own
  // position for any pixel.
  const Vector3 v{ndcX * screen.z * Aspect() / f, ndcY * screen.z / f, screen.z};
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * v;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, _near});
  // SetClipPlanes keeps _near above 0, so the two points differ and the direction is not zero.
  return Ray(onNear, onNear - Position());
}

}  // namespace Engine
