#pragma once
// A perspective camera on a scene object: it looks along its transform's forward (+Z) with its
// up (+Y). The front end sets the pixel size of the drawable; the aspect follows from it.
//
// Conventions (the renderer converts them to its own clip space):
// - View space is the camera's own frame, left-handed like the world: x right, y up, z forward.
//   ViewMatrix() takes world points there (the inverse of the camera's position and rotation;
//   the object's scale is ignored).
// - ProjectionMatrix() takes view space to clip space with w = view z. After the divide by w,
//   x and y run from -1 (left, bottom) to 1 (right, top), and z from 0 at the near plane to 1 at
//   the far plane. For OpenGL's clip space the renderer uses z' = 2z - w.
// - Screen points are pixels from the bottom left corner, y growing upwards, with z the depth in
//   world units along the camera's forward.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

class World;

class Camera : public Component {
 public:
  static constexpr float DefaultFieldOfView = 60.0f;

  // The camera on an object flagged main if one is enabled, otherwise the first enabled camera
  // (in order of creation); null when there is none.
  static Camera* Main(const World& world);

  // Marks this as the scene's main camera (content sets it).
  bool IsMain() const { return _main; }
  void SetMain(bool main) { _main = main; }

  // Vertical field of view in degrees, kept within [1, 179], as framed at the reference aspect.
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  // Width over height that the field of view is framed for; 0 (the default) for none. On a
  // screen narrower than this the camera keeps the horizontal field of view the reference aspect
  // gives and sees more above and below, so a tall phone still shows the full width; on a wider
  // one it keeps the vertical field of view and sees more at the sides. Nothing framed at the
  // reference is cut at any aspect.
  float ReferenceAspect() const { return _referenceAspect; }
  void SetReferenceAspect(float aspect);
  // The vertical field of view in degrees that the projection uses at the current aspect.
  float VerticalFieldOfView() const;
  // The horizontal one.
  float HorizontalFieldOfView() const;
  float NearClipPlane() const { return _near; }
  float FarClipPlane() const { return _far; }
  // near above 0 and far beyond it; other values are pulled into range.
  void SetClipPlanes(float nearPlane, float farPlane);

  int PixelWidth() const { return _pixelWidth; }
  int PixelHeight() const { return _pixelHeight; }
  // The drawable's size, set by the front end; sizes below 1 count as 1.
  void SetPixelSize(int width, int height);
  float Aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

  Vector3 Position() const;
  Vector3 Forward() const;

  Matrix4x4 ViewMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  // x, y in pixels from the bottom left; z the depth along the forward axis in world units. A
  // point behind the camera gets a negative z (and mirrored x, y), so callers test z > 0.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The inverse: a screen point with z as the depth in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The ray from the near plane through a screen point.
  Ray ScreenPointToRay(Vector2 screen) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraSystem;

  float _fieldOfView = DefaultFieldOfView;
  float _referenceAspect = 0.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  int _pixelWidth = 1080;  // the portrait reference until the front end says otherwise
  int _pixelHeight = 1920;
  bool _main = false;
  std::uint64_t _order = 0;  // creation order, for the main camera lookup
};

}  // namespace Engine
