#pragma once
// The runner's shape as a flat token in its colour, so food and barricades are told apart by shape
// as well as by colour: a token lies under each grow item and stands upright over each barricade.
// The player's own carry a white rim round the token, seen at a glance among the rivals'.
#include <array>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/core/runner_palette.h"
#include "game/core/unit_color.h"

namespace Tolvane::Content {

// Made once per level and shared by every token.
struct RunnerMarkMeshes {
  std::array<std::shared_ptr<const Engine::Mesh>, Core::RunnerPalette::RUNNER_COLOURS> tokens;  // by UnitColor
  std::array<std::shared_ptr<const Engine::Mesh>, Core::RunnerPalette::RUNNER_COLOURS> rims;
  std::shared_ptr<Engine::Material> rim;
};
std::shared_ptr<const RunnerMarkMeshes> MakeRunnerMarkMeshes();

enum class MarkStance { Lying, Upright };

// Adds the token of `color` under `parent` at `at`, `size` across; nothing for Common.
// `mine` adds the rim.
void AddRunnerMark(Engine::SceneObject& parent, const RunnerMarkMeshes& meshes,
                   const std::shared_ptr<Engine::Material>& paint, Core::UnitColor color, Engine::Vector3 at,
                   float size, MarkStance stance, bool mine);

}  // namespace Tolvane::Content
