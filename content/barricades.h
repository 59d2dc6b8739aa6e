#pragma once
// The barricades at the end of a platform, one per runner colour, each built as an editor would:
// its model in the runner's colour, the moving part that carries the runner (with the barricade
// component, the trigger it is entered by and the back that holds off a runner it does not take
// on), the handles, the normalize, dispose and complete
// points, and the reactions wired to its events. A broken wall is a row of walls handed out one
// after the other by a sequence provider.
#include "content/race_templates.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "game/core/barricade_type.h"
#include "game/core/unit_color.h"
#include "game/track/barricade_providers.h"

namespace Tolvane::Content {

struct BarricadeLane {
  Core::BarricadeType type = Core::BarricadeType::Bike;
  Core::UnitColor color = Core::UnitColor::Red;
  // Where the runner meets it: the lane's centre at floor height.
  Engine::Vector3 front;
  // How far ahead the runner must be carried to reach the next platform.
  float length = 8.0f;
  // A broken wall only: how many walls its row has, the first at `front`.
  int walls = 3;
  // The lane's share of the platform's end, as x offsets from `front`: the barricade's trigger and
  // its back span it, so a runner reaching the barricade touches it and one not taken on is held.
  float shareLeft = -0.8f;
  float shareRight = 0.8f;
};

// The barricade's provider, made on a child of `parent`.
Track::BaseBarricadeProvider& BuildBarricade(Engine::SceneObject& parent,
                                                                       const RaceAssets& assets,
                                                                       const BarricadeLane& lane);

}  // namespace Tolvane::Content
