#pragma once
// What the scene looks like this frame, as the renderer takes it: the camera, the light, and flat
// lists of things to draw. Filled by the scene reader each frame; the vectors keep their capacity.
#include <array>
#include <cstdint>
#include <vector>

#include "app/gpu_mesh.h"
#include "app/rgba.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Tolvane::App {

struct CameraView {
  Engine::Vector3 position;
  Engine::Quaternion rotation;  // looks along its forward (+Z)
  float verticalFov = 60.0f;    // degrees
  float nearPlane = 0.3f;
  float farPlane = 500.0f;
};

struct Lighting {
  Engine::Vector3 towardsLight = Engine::Vector3(0.35f, 0.85f, -0.4f).Normalized();
  Rgba light{0.95f, 0.92f, 0.85f, 1.0f};
  Rgba sky{0.62f, 0.68f, 0.78f, 1.0f};     // ambient from above
  Rgba ground{0.32f, 0.30f, 0.30f, 1.0f};  // ambient from below
  Rgba fog{0.80f, 0.87f, 0.95f, 1.0f};
  float fogStart = 40.0f;
  float fogEnd = 160.0f;
};

struct MeshDraw {
  const GpuMesh* mesh = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;  // 0: to the end of the mesh
  Engine::Matrix4x4 model;
  Rgba color;
  float specular = 0.25f;  // highlight strength
  float shininess = 32.0f;
  float emission = 0.0f;
  std::array<float, GpuMesh::MaxBlendShapes> blendWeights{};  // 0..1
};

// A soft dark disc lying on the ground at `centre`.
struct ShadowDraw {
  Engine::Vector3 centre;
  float radius = 0.5f;
  float opacity = 0.45f;
};

struct ParticleDraw {
  Engine::Vector3 position;
  float size = 0.2f;
  Rgba color;
};

struct RenderList {
  CameraView camera;
  Lighting lighting;
  std::vector<MeshDraw> meshes;
  std::vector<ShadowDraw> shadows;
  std::vector<ParticleDraw> particles;

  void Clear() {
    meshes.clear();
    shadows.clear();
    particles.clear();
  }
};

}  // namespace Tolvane::App
