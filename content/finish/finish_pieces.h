#pragma once
// The end of a race as an editor would lay it out: the finish line across the track, the wheel
// of fortune over the track just past it, the strip the winner runs on, and a row of kick blocks
// (or a throne) where the run ends. Also the scripted pieces met on the way: the mountain slide.
#include <algorithm>
#include <vector>

#include "content/race_templates.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "game/actions/boost_roulette.h"
#include "game/actions/finish_unit_kick_scripted_action.h"
#include "game/actions/scripted_mountain_slide.h"
#include "game/actions/throne_scripted_action.h"
#include "game/actions/unit_finish_action.h"

namespace Tolvane::Content {

// One block of a kick row: what it takes to beat it and what it pays.
struct KickBlockLayout {
  float specialWeight = 0.0f;
  int multiplier = 1;
};

struct FinishLayout {
  float lineZ = 0.0f;  // where the finish line lies; the finish floor starts 0.5 before it
  float trackWidth = 10.0f;
  float runLength = 40.0f;               // floor beyond the line
  std::vector<KickBlockLayout> kickRow;  // empty: a throne ends the run instead
  int finishItems = 4;                   // finish grow items on the victory strip, 0.5 each
};

// What the level's camera switcher and tests need from a finish.
struct FinishPieces {
  Actions::UnitFinishAction* line = nullptr;
  Actions::BoostRoulette* roulette = nullptr;
  Engine::SceneObject* wheel = nullptr;
  Engine::SceneObject* roulettePoint = nullptr;
  // What the roulette camera looks at, and where it stands from there: back behind the runner
  // at the wheel's point, so the runner stands in the lower part of the picture and the wheel
  // turns above it.
  Engine::SceneObject* rouletteView = nullptr;
  Engine::Vector3 rouletteViewOffset;
  std::vector<Actions::FinishUnitKickScriptedAction*> kickBlocks;
  Actions::ThroneScriptedAction* throne = nullptr;
  Engine::SceneObject* throneView = nullptr;
  float endZ = 0.0f;  // the end of the floor beyond the line
};

// The colour a wheel sector is painted: negative sectors in one dark red, the others by value.
Engine::Color SectorColor(int sector);

FinishPieces BuildFinish(Engine::SceneObject& root, const RaceAssets& assets, const FinishLayout& layout);

// A throne from parts, its seat at `position`, facing -z (back along the track).
Actions::ThroneScriptedAction& BuildThrone(Engine::SceneObject& parent,
                                                                        Engine::Vector3 position,
                                                                        float trackWidth);

// A ramp from `from` down to `to`, with the slide's trigger at its top.
Actions::ScriptedMountainSlide& BuildMountainSlide(Engine::SceneObject& parent,
                                                                                Engine::Vector3 from,
                                                                                Engine::Vector3 to,
                                                                                float duration, float width);

// What each finish item on the victory strip adds to the player's special weight.
inline constexpr float FINISH_ITEM_WEIGHT = 0.5f;

// The greatest special weight a player can carry into a kick row: the best sector of the wheel
// plus every finish item on the strip. Inline, so the level file's checks need nothing of the
// finish's building.
inline float ReachableSpecialWeight(float finishItemsWeight) {
  const auto& values = Actions::BoostRoulette::BOOST_VALUES;
  return static_cast<float>(*std::max_element(values.begin(), values.end())) + finishItemsWeight;
}

}  // namespace Tolvane::Content
