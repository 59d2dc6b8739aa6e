#pragma once
// The pieces of a race as an editor would have made them: runners, the items on the track and the
// platform holders. Each builder makes its object under `parent` (an unborn level root or one of
// its children) with the look from content/visuals and the game components wired to it.
#include <memory>

#include "content/runner_marks.h"
#include "content/visuals/item_visuals.h"
#include "content/visuals/part_meshes.h"
#include "content/visuals/runner_visuals.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/di/template.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "game/core/unit_color.h"
#include "game/track/grow_item.h"
#include "game/track/platform_objects_holder.h"
#include "game/units/colorizer_data.h"

namespace Tolvane::Content {

// What every runner and item of one level shares.
struct RaceAssets {
  UnitColorMaterials colors;
  std::shared_ptr<const Units::ColorizerData> colorizerData;
  std::shared_ptr<const Engine::AnimatorController> runnerController;
  std::shared_ptr<Engine::Material> flashMaterial;
  // The same bite shown gently: a muted tone instead of a near-white burst.
  std::shared_ptr<Engine::Material> softFlashMaterial;
  // Made once per level: every item of a kind shares its meshes.
  std::shared_ptr<const ItemMeshes> items;
  Engine::Template neutralItem;
  std::shared_ptr<PartMeshes> runnerMeshes;  // the part meshes of every runner look of the level
  std::shared_ptr<const RunnerMarkMeshes> marks;
};
RaceAssets MakeRaceAssets();

// The spilled item as a template, instantiated by the runners' pushers.
Engine::Template NeutralItemTemplate(std::shared_ptr<const ItemMeshes> meshes);

enum class RunnerRole { Player, Bot };
// A runner standing at `position` (its feet), facing forward. Its components, in the order their
// first frames need: the unit, its skin changer, the pickup flash, then the body, animator and physics.
Engine::SceneObject& BuildRunner(Engine::SceneObject& parent, const RaceAssets& assets, RunnerRole role,
                                 Core::UnitColor color, Engine::Vector3 position);

Track::GrowItem& BuildGrowItem(Engine::SceneObject& parent,
                                                               const RaceAssets& assets,
                                                               Core::UnitColor color,
                                                               Engine::Vector3 position);
Engine::SceneObject& BuildCoin(Engine::SceneObject& parent, const RaceAssets& assets,
                               Engine::Vector3 position, int worth);
Engine::SceneObject& BuildKey(Engine::SceneObject& parent, const RaceAssets& assets,
                              Engine::Vector3 position);
// A trigger volume of `size` centred at `centre` over the platform's start, holding `items`.
Track::PlatformObjectsHolder& BuildPlatformHolder(
    Engine::SceneObject& parent, Engine::Vector3 centre, Engine::Vector3 size,
    std::vector<Engine::Ref<Track::GrowItem>> items);

}  // namespace Tolvane::Content
