#pragma once
// Reads the world into the renderer's list each frame: the main camera (which the live virtual
// camera drives), every enabled mesh renderer with its materials and blend-shape weights, the
// live particles, and a blob shadow under each object that moves. A mesh whose bounds lie wholly
// outside the camera's view (behind it, off to a side, past the far plane) is left out of the
// list: most of a long track is, and a software rasteriser pays for each mesh it is handed. It
// still counts as ground for the shadows of what moves over it.
//
// An object counts as moving once its renderer's position has changed between two frames, or
// from the start when it deforms (a skinned renderer, a runner's body); its shadow falls on the
// highest still object under it. The parts of one animated figure (the meshes under an animator's
// object) cast one shadow together, the size of the whole figure.
//
// Bodies that physics moves are drawn between their last two step poses (how far between is the
// frame's step fraction), and so is whatever they carry, so motion is smooth however the display
// rate and the fixed step line up. A camera following such a body follows where it is drawn.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/render/mesh_cache.h"
#include "app/interface/pixel_size.h"
#include "app/render/render_list.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/render/mesh_renderer.h"

namespace Engine {
class Camera;
class SceneObject;
class ParticleSystem;
class World;
}  // namespace Engine

namespace Tolvane::App {

class SceneCollector {
 public:
  // Shadows fade out over this height above the ground and are not drawn higher up.
  static constexpr float ShadowFadeHeight = 4.0f;

  explicit SceneCollector(MeshCache& meshes) : _meshes(meshes) {}

  // The camera's pixel size is set to the drawable before it is read.
  void Collect(Engine::World& world, PixelSize drawable, RenderList& out);

  // World to OpenGL clip space: the engine's projection gives depth 0..1, OpenGL wants -1..1.
  static Engine::Matrix4x4 ClipMatrix(const Engine::Camera& camera);

 private:
  struct Tracked {
    Engine::Ref<Engine::MeshRenderer> renderer;
    Engine::Vector3 lastPosition;
    std::uint64_t seenFrame = 0;
    bool moving = false;
  };
  struct Placed {
    Engine::Bounds bounds;  // world space
    bool moving = false;
    const void* figure = nullptr;  // the animator whose figure the renderer belongs to, if any
  };

  void CollectCamera(Engine::World& world, PixelSize drawable, RenderList& out);
  void CollectLight(Engine::World& world, RenderList& out);
  void CollectRenderer(Engine::MeshRenderer& renderer, RenderList& out);
  // From where the object stands to where it is drawn: the motion of the body that carries it
  // from its step pose to its blended one. Empty when it is drawn where it stands.
  std::optional<Engine::Matrix4x4> DrawnOffset(Engine::SceneObject& object) const;
  void CollectParticles(Engine::World& world, RenderList& out);
  void CollectShadows(RenderList& out);
  // Whether a world-space box is at least partly inside the camera's view; true without a camera.
  bool InView(const Engine::Bounds& bounds) const;
  bool TrackMotion(Engine::MeshRenderer& renderer);
  // The GPU copy of the mesh as it now is, made when there is none or the mesh has changed.
  const GpuMesh* Upload(const std::shared_ptr<const Engine::Mesh>& mesh);

  MeshCache& _meshes;
  std::unordered_map<const Engine::MeshRenderer*, Tracked> _tracked;
  std::vector<Placed> _placed;  // this frame's drawn renderers, for shadows
  std::vector<Placed> _movers;  // the moving ones, a figure's parts merged into one
  // Scratch lists kept between frames, so that finding the scene's parts allocates nothing.
  std::vector<Engine::MeshRenderer*> _renderers;
  std::vector<Engine::ParticleSystem*> _particleSystems;
  std::vector<BlendShapeSource> _shapes;  // a mesh's shapes, as they are uploaded
  // The view's six planes (a, b, c, d), inside where a x + b y + c z + d >= 0.
  std::array<std::array<float, 4>, 6> _viewPlanes{};
  bool _culling = false;
  std::uint64_t _frame = 0;
  float _stepFraction = 1.0f;  // this frame's, between the last two physics steps
};

}  // namespace Tolvane::App
