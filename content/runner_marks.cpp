#include "content/runner_marks.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"

namespace Tolvane::Content {
namespace {

using Core::RunnerShape;

constexpr float TOKEN_THICKNESS = 0.04f;
constexpr float RIM_WIDTH = 0.12f;  // a share of the token's size

// A prism about Y: a circle has a dozen sides, the others three or four. The square's prism is
// turned so its edges run along the track; the diamond's points forward.
int SidesOf(RunnerShape shape) {
  switch (shape) {
    case RunnerShape::Triangle:
      return 3;
    case RunnerShape::Square:
    case RunnerShape::Diamond:
      return 4;
    case RunnerShape::Circle:
      break;
  }
  return 12;  // round enough at a token's size on a phone, and half the triangles of a fine circle
}

float TurnOf(RunnerShape shape) { return shape == RunnerShape::Square ? 45.0f : 0.0f; }

}  // namespace

std::shared_ptr<const RunnerMarkMeshes> MakeRunnerMarkMeshes() {
  auto meshes = std::make_shared<RunnerMarkMeshes>();
  for (std::size_t c = 0; c < meshes->tokens.size(); ++c) {
    const int sides = SidesOf(Core::RunnerPalette::SHAPES[c]);
    meshes->tokens[c] = Engine::PrimitiveMesh::Cylinder(0.5f, TOKEN_THICKNESS, sides);
    meshes->rims[c] = Engine::PrimitiveMesh::Cylinder(0.5f + RIM_WIDTH, TOKEN_THICKNESS * 0.5f, sides);
  }
  meshes->rim = std::make_shared<Engine::Material>("PlayerMarkRim", Engine::Color(0.98f, 0.98f, 0.96f));
  return meshes;
}

void AddRunnerMark(Engine::SceneObject& parent, const RunnerMarkMeshes& meshes,
                   const std::shared_ptr<Engine::Material>& paint, Core::UnitColor color, Engine::Vector3 at,
                   float size, MarkStance stance, bool mine) {
  const auto index = static_cast<std::size_t>(color);
  if (index >= meshes.tokens.size()) return;
  Engine::SceneObject& mark = parent.CreateChild("RunnerMark");
  mark.GetTransform().SetLocalPosition(at);
  // Upright, the flat face looks back down the track at the runners coming.
  if (stance == MarkStance::Upright) mark.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  Engine::SceneObject& token = mark.CreateChild("Token");
  token.GetTransform().SetLocalEulerAngles({0.0f, TurnOf(Core::RunnerPalette::SHAPES[index]), 0.0f});
  token.GetTransform().SetLocalScale({size, size, size});
  token.AddComponent<Engine::MeshRenderer>(meshes.tokens[index], paint);
  if (!mine) return;
  // The rim sits just behind the token, so only its edge shows.
  Engine::SceneObject& rim = token.CreateChild("Rim");
  rim.GetTransform().SetLocalPosition({0.0f, -TOKEN_THICKNESS * 0.5f, 0.0f});
  rim.AddComponent<Engine::MeshRenderer>(meshes.rims[index], meshes.rim);
}

}  // namespace Tolvane::Content
