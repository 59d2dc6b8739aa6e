#include "app/render/scene_collector.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Tolvane::App {

using Engine::Bounds;
using Engine::Matrix4x4;
using Engine::Vector3;

namespace {

Bounds WorldBounds(const Bounds& local, const Matrix4x4& model) {
  const Vector3 lo = local.Min(), hi = local.Max();
  Bounds out(model.MultiplyPoint3x4(lo), Vector3::Zero());
  for (int corner = 1; corner < 8; ++corner) {
    out.Encapsulate(model.MultiplyPoint3x4(
        {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
  }
  return out;
}

// The one lit shader has a highlight strength and exponent; smoother surfaces get a tighter,
// brighter highlight.
void Shade(const Engine::Material& material, MeshDraw& draw) {
  const float smooth = material.Smoothness();
  draw.color = material.GetColor();
  draw.color.a = 1.0f;
  draw.specular = 0.05f + 0.45f * smooth;
  draw.shininess = 4.0f + 40.0f * smooth * smooth;  // per vertex: kept broad
  draw.emission = material.Emission();
}

}  // namespace

Matrix4x4 SceneCollector::ClipMatrix(const Engine::Camera& camera) {
  Matrix4x4 clip = camera.ProjectionMatrix();
  for (int column = 0; column < 4; ++column) {
    clip.At(2, column) = 2.0f * clip.At(2, column) - clip.At(3, column);
  }
  return clip * camera.ViewMatrix();
}

void SceneCollector::Collect(Engine::World& world, PixelSize drawable, RenderList& out) {
  ++_frame;
  out.Clear();
  out.lighting = Lighting{};  // the scene's light, if it has one, is taken afresh every frame
  _placed.clear();
  _culling = false;
  _stepFraction = world.GetTime().StepFraction();
  CollectCamera(world, drawable, out);
  CollectLight(world, out);
  world.FindAll(_renderers);
  for (Engine::MeshRenderer* renderer : _renderers) {
    if (renderer->IsActiveAndEnabled()) CollectRenderer(*renderer, out);
  }
  CollectParticles(world, out);
  CollectShadows(out);
  std::erase_if(_tracked, [&](const auto& item) { return item.second.seenFrame != _frame; });
  _meshes.Sweep();
}

void SceneCollector::CollectCamera(Engine::World& world, PixelSize drawable, RenderList& out) {
  Engine::Camera* camera = Engine::Camera::Main(world);
  if (!camera) return;
  camera->SetPixelSize(drawable.width, drawable.height);
  const Engine::Transform& transform = camera->GetTransform();
  out.camera.present = true;
  out.camera.position = transform.Position();
  out.camera.right = transform.Right();
  out.camera.up = transform.Up();
  out.camera.viewProjection = ClipMatrix(*camera);
  // Following a blended body, the camera moves with it, or the body would shake on screen with
  // every step. It is moved, not turned: a look at the same target keeps its direction.
  const auto* cameras = world.TryGet<Engine::CameraSystem>();
  const Engine::VirtualCamera* live = cameras ? cameras->LiveCamera() : nullptr;
  if (Engine::SceneObject* followed = live ? live->Follow() : nullptr) {
    if (const auto offset = DrawnOffset(*followed)) {
      const Vector3 at = followed->GetTransform().Position();
      const Vector3 shift = offset->MultiplyPoint3x4(at) - at;
      out.camera.position += shift;
      out.camera.viewProjection = out.camera.viewProjection * Matrix4x4::Translation(-shift);
    }
  }
  // Fog closes in towards the far plane, so the far end of the track fades instead of cutting off.
  out.lighting.fogEnd = camera->FarClipPlane() * 0.95f;
  out.lighting.fogStart = std::min(out.lighting.fogStart, out.lighting.fogEnd * 0.5f);

  // The planes of the clip volume -w <= x, y, z <= w, read off the rows of the matrix.
  const Matrix4x4& m = out.camera.viewProjection;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const float sign = side == 0 ? 1.0f : -1.0f;
      std::array<float, 4>& plane = _viewPlanes[static_cast<std::size_t>(axis * 2 + side)];
      for (int column = 0; column < 4; ++column) plane[column] = m.At(3, column) + sign * m.At(axis, column);
    }
  }
  _culling = true;
}

bool SceneCollector::InView(const Bounds& bounds) const {
  if (!_culling) return true;
  const Vector3 c = bounds.center, e = bounds.extents;
  for (const std::array<float, 4>& p : _viewPlanes) {
    // The corner of the box furthest along the plane's normal is still behind it: all of it is.
    const float nearest = p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] + std::fabs(p[0]) * e.x +
                          std::fabs(p[1]) * e.y + std::fabs(p[2]) * e.z;
    if (nearest < 0.0f) return false;
  }
  return true;
}

void SceneCollector::CollectLight(Engine::World& world, RenderList& out) {
  const Engine::Light* light = world.FindFirst<Engine::Light>();
  if (!light || !light->IsActiveAndEnabled()) return;
  // The light shines along its forward axis; the shader wants the way towards it.
  const Vector3 forward = light->GetTransform().Forward();
  if (forward.SqrMagnitude() > 0.0f) out.lighting.towardsLight = -forward.Normalized();
  const Engine::Color c = light->GetColor();
  const float k = light->Intensity();
  out.lighting.light = {c.r * k, c.g * k, c.b * k, 1.0f};
  out.lighting.sky = light->SkyColor();
  out.lighting.ground = light->GroundColor();
}

bool SceneCollector::TrackMotion(Engine::MeshRenderer& renderer) {
  const Vector3 position = renderer.GetTransform().Position();
  auto [it, added] = _tracked.try_emplace(&renderer);
  Tracked& tracked = it->second;
  // A renderer freed and another made at the same address starts afresh.
  if (added || !tracked.renderer) {
    tracked = {Engine::Ref<Engine::MeshRenderer>(renderer), position, _frame, false};
    tracked.moving = dynamic_cast<Engine::SkinnedMeshRenderer*>(&renderer) != nullptr;
  }
  if ((position - tracked.lastPosition).SqrMagnitude() > 1e-8f) tracked.moving = true;
  tracked.lastPosition = position;
  tracked.seenFrame = _frame;
  return tracked.moving;
}

const GpuMesh* SceneCollector::Upload(const std::shared_ptr<const Engine::Mesh>& mesh) {
  return _meshes.Get(
      mesh.get(), std::weak_ptr<const void>(mesh), mesh->Revision(),
      [&] {
        _shapes.clear();
        for (int s = 0; s < mesh->BlendShapeCount(); ++s) {
          const Engine::BlendShape& shape = mesh->GetBlendShape(s);
          _shapes.push_back({shape.positionDeltas, shape.normalDeltas});
        }
        return MeshSource{mesh->Positions(), mesh->Normals(), mesh->Indices(), _shapes};
      },
      mesh->Name());
}

void SceneCollector::CollectRenderer(Engine::MeshRenderer& renderer, RenderList& out) {
  const float distance =
      out.camera.present ? Vector3::Distance(renderer.GetTransform().Position(), out.camera.position) : 0.0f;
  const std::shared_ptr<const Engine::Mesh>& seen = renderer.MeshSeenFrom(distance);
  if (!seen || seen->VertexCount() == 0) return;
  // A stretched unit mesh is drawn as the unit with the stretch in its model matrix, so that
  // every size of the shape shares the unit's draw; it is culled by its own bounds all the same.
  const Engine::StretchedUnit& stretch = seen->Stretch();
  const std::shared_ptr<const Engine::Mesh>& mesh = stretch.unit ? stretch.unit : seen;
  Matrix4x4 model = renderer.GetTransform().LocalToWorldMatrix();
  if (const auto offset = DrawnOffset(renderer.GetSceneObject())) model = *offset * model;
  const Bounds bounds = WorldBounds(seen->GetBounds(), model);
  // Blend shapes move vertices outside the resting mesh's box: such a mesh is tested with a box
  // twice its size, which holds any shape the figures wear.
  const Bounds tested = mesh->BlendShapeCount() > 0 ? Bounds(bounds.center, bounds.Size() * 2.0f) : bounds;
  // Every mesh of the scene is uploaded when it first is in the scene, seen or not, so that the
  // uploads are made while a level loads rather than in a race frame.
  const GpuMesh* gpu = Upload(mesh);
  if (!gpu) return;  // bad mesh data, reported when it was uploaded
  // Most of a long level is out of view: what is not drawn is not looked at further, but still
  // stands as ground for the shadows.
  const std::size_t parts = InView(tested) ? std::max<std::size_t>(mesh->SubMeshes().size(), 1) : 0;
  std::array<float, GpuMesh::MaxBlendShapes> weights{};
  if (parts > 0) {
    if (const auto* skinned = dynamic_cast<const Engine::SkinnedMeshRenderer*>(&renderer)) {
      const std::vector<float>& w = skinned->BlendShapeWeights();
      for (std::size_t i = 0; i < weights.size() && i < w.size(); ++i) {
        weights[i] = w[i] / Engine::SkinnedMeshRenderer::MaxBlendShapeWeight;
      }
    }
  }
  const auto& materials = renderer.SharedMaterials();
  const auto& subMeshes = mesh->SubMeshes();
  const Matrix4x4 drawnModel =
      stretch.unit ? model * Matrix4x4::TRS(Vector3::Zero(), Engine::Quaternion::Identity(), stretch.scale) : model;
  for (std::size_t i = 0; i < parts; ++i) {
    // A slot without a material is not drawn, as an empty slot shows nothing.
    if (i >= materials.size() || !materials[i]) continue;
    MeshDraw draw;
    draw.mesh = gpu;
    if (i < subMeshes.size()) {
      draw.firstIndex = subMeshes[i].indexStart;
      draw.indexCount = subMeshes[i].indexCount;
      if (draw.indexCount == 0) continue;
    }
    draw.model = drawnModel;
    draw.blendWeights = weights;
    Shade(*materials[i], draw);
    out.meshes.push_back(draw);
  }
  const bool moving = TrackMotion(renderer);
  const Engine::Animator* figure = moving ? renderer.GetSceneObject().GetComponentInParent<Engine::Animator>() : nullptr;
  _placed.push_back({bounds, moving, figure});
}

std::optional<Matrix4x4> SceneCollector::DrawnOffset(Engine::SceneObject& object) const {
  const Engine::RigidBody* body = object.GetComponentInParent<Engine::RigidBody>();
  const auto drawn = body ? body->InterpolatedPose(_stepFraction) : std::nullopt;
  if (!drawn) return std::nullopt;
  const Engine::Transform& stands = body->GetTransform();
  return Matrix4x4::TRS(drawn->position, drawn->rotation * stands.Rotation().Inverse(), Vector3::One()) *
         Matrix4x4::Translation(-stands.Position());
}

void SceneCollector::CollectParticles(Engine::World& world, RenderList& out) {
  world.FindAll(_particleSystems);
  for (const Engine::ParticleSystem* system : _particleSystems) {
    if (!system->IsActiveAndEnabled()) continue;
    for (const Engine::Particle& p : system->Particles()) {
      // Particles fade over the last part of their life rather than blinking out.
      const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      Engine::Color color = p.color;
      color.a *= std::clamp((1.0f - life) * 3.0f, 0.0f, 1.0f);
      out.particles.push_back({p.position, p.size, color});
    }
  }
}

void SceneCollector::CollectShadows(RenderList& out) {
  _movers.clear();
  for (const Placed& placed : _placed) {
    if (!placed.moving) continue;
    const auto same = std::find_if(_movers.begin(), _movers.end(),
                                   [&](const Placed& m) { return placed.figure && m.figure == placed.figure; });
    if (same == _movers.end()) {
      _movers.push_back(placed);
    } else {
      same->bounds.Encapsulate(placed.bounds.Min());
      same->bounds.Encapsulate(placed.bounds.Max());
    }
  }
  for (const Placed& mover : _movers) {
    const Vector3 lo = mover.bounds.Min();
    const Vector3 centre = mover.bounds.center;
    // The highest top of a still object under the mover's centre, at or below its bottom.
    float ground = -INFINITY;
    for (const Placed& other : _placed) {
      if (other.moving) continue;
      const Vector3 olo = other.bounds.Min(), ohi = other.bounds.Max();
      if (centre.x < olo.x || centre.x > ohi.x || centre.z < olo.z || centre.z > ohi.z) continue;
      if (ohi.y <= lo.y + 0.05f) ground = std::max(ground, ohi.y);
    }
    if (!std::isfinite(ground)) continue;
    const float height = std::max(lo.y - ground, 0.0f);
    const float fade = 1.0f - height / ShadowFadeHeight;
    if (fade <= 0.0f) continue;
    const float radius = 1.1f * std::max(mover.bounds.extents.x, mover.bounds.extents.z);
    out.shadows.push_back({{centre.x, ground, centre.z}, radius * (0.6f + 0.4f * fade), 0.45f * fade});
  }
}

}  // namespace Tolvane::App
