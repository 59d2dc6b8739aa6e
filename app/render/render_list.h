#pragma once
// What the scene looks like this frame, as the renderer takes it: the camera, the light, and flat
// lists of things to draw. The scene collector fills it from the world each frame; the vectors
// keep their capacity so a steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "app/render/gpu_mesh.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace Tolvane::App {

struct CameraView {
  bool present = false;  // without a camera the scene is not drawn
  Engine::Vector3 position;
  Engine::Vector3 right{1.0f, 0.0f, 0.0f};
  Engine::Vector3 up{0.0f, 1.0f, 0.0f};
  Engine::Matrix4x4 viewProjection;  // world to OpenGL clip space
};

struct Lighting {
  Engine::Vector3 towardsLight = Engine::Vector3(0.35f, 0.85f, -0.4f).Normalized();
  Engine::Color light{0.72f, 0.70f, 0.64f, 1.0f};
  Engine::Color sky{0.42f, 0.46f, 0.54f, 1.0f};     // ambient from above
  Engine::Color ground{0.22f, 0.21f, 0.21f, 1.0f};  // ambient from below
  Engine::Color fog{0.80f, 0.87f, 0.95f, 1.0f};
  float fogStart = 40.0f;
  float fogEnd = 160.0f;
};

struct MeshDraw {
  const GpuMesh* mesh = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;  // 0: to the end of the mesh
  Engine::Matrix4x4 model;
  Engine::Color color;
  float specular = 0.25f;  // highlight strength
  float shininess = 32.0f;
  Engine::Color emission = Engine::Color::Black();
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
  Engine::Color color;
};

struct RenderList {
  CameraView camera;
  Lighting lighting;
  std::vector<MeshDraw> meshes;
  std::vector<ShadowDraw> shadows;
  std::vector<ParticleDraw> particles;

  void Clear() {
    camera = {};
    meshes.clear();
    shadows.clear();
    particles.clear();
  }
};

}  // namespace Tolvane::App
