/*
 * Places one marker per runner along a track by how far the runner's z lies between the start and
 * the finish line. OnFrame notices a change of level and has Follow collect the runners and
 * measure both ends once; after that only positions, colours and shapes are refreshed. The order
 * of the collected runners is shared by the markers and by Entries.
 */
#include "game/ui/race_progress_bar.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/player_preferences.h"
#include "game/core/race_control.h"
#include "game/core/runner_palette.h"
#include "game/track/finish_line.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"

namespace Tolvane::UI {

using Units::BaseUnit;

void RaceProgressBar::Inject(Engine::Injector& in) {
  in.Field(_gameController);
  in.OptionalField(_preferences);
}

void RaceProgressBar::Follow(const Units::Level& level) {
  _units.clear();
  std::vector<BaseUnit*> units = level.GetSceneObject().GetComponentsInChildren<BaseUnit>();
  // Moves the player behind the others and keeps their order: player, A, B becomes A, B, player.
  std::stable_partition(units.begin(), units.end(), [](BaseUnit* u) { return !u->IsPlayer(); });
  for (BaseUnit* unit : units) {
    if (_units.size() < MARKERS) _units.emplace_back(unit);
  }
  // The start is where the runners stand when the level is made (the rearmost of them); the end
  // is the finish line.
  _startZ = 0.0f;
  for (std::size_t i = 0; i < _units.size(); ++i) {
    const float z = _units[i]->GetTransform().Position().z;
    // The first runner sets the value, so that the initial 0 does not count: runners at 12, 10 and
    // 11 give a start of 10.
    _startZ = i == 0 ? z : std::min(_startZ, z);
  }
  const auto* line = level.GetSceneObject().GetComponentInChildren<Track::FinishLine>();
  // Without a finish line a length of 1 keeps the division in ProgressOf defined.
  _finishZ = line ? line->LinePosition().z : _startZ + 1.0f;
}

float RaceProgressBar::ProgressOf(const BaseUnit& unit) const {
  const float length = _finishZ - _startZ;
  // Written as a negation so that a NaN length also gives 0. With a start of 10 and a finish of
  // 110, a runner at 35 is at 0.25; the clamp holds those behind the start at 0 and those past the
  // line at 1.
  if (!(length > 0.0f)) return 0.0f;
  return Engine::Mathf::Clamp01((unit.GetTransform().Position().z - _startZ) / length);
}

std::vector<RaceProgressBar::Entry> RaceProgressBar::Entries() const {
  std::vector<Entry> entries;
  if (!_level) return entries;
  for (const auto& unit : _units) {
    if (unit)
      entries.push_back(
          {unit->Color(), unit->IsPlayer(), ProgressOf(*unit)});
  }
  return entries;
}

void RaceProgressBar::OnFrame() {
  Units::Level* level = _gameController->CurrentLevel();
  // A level about to be destroyed counts as none, which empties the list and hides the markers
  // below.
  if (level && level->GetSceneObject().IsDestroyPending()) level = nullptr;
  if (level != _level.Get()) {
    _level = level;
    _units.clear();
    if (level) Follow(*level);
  }
  const Engine::UIRect* track = _content.track.Get();
  const float width = track ? track->CanvasRect().width : 0.0f;
  for (std::size_t i = 0; i < MARKERS; ++i) {
    Engine::Image* marker = _content.markers[i].Get();
    if (!marker) continue;
    // A marker with no runner, or whose runner is gone, gets null and is switched off.
    const BaseUnit* unit = i < _units.size() ? _units[i].Get() : nullptr;
    marker->GetSceneObject().SetActive(unit != nullptr);
    if (!unit) continue;
    // Read every frame, so a palette changed in the middle of a race shows at once.
    const auto palette = _preferences ? _preferences->Colours.Value() : Core::ColourPalette::Standard;
    marker->SetColor(Core::RunnerPalette::ColorOf(palette, unit->Color()));
    const std::string_view shape = Core::RunnerPalette::SpriteOf(Core::RunnerPalette::ShapeOf(unit->Color()));
    // The sprite is replaced only when the shape differs, which spares building a new string each
    // frame.
    if (marker->GetSprite().texture != shape) marker->SetSprite(Engine::Sprite{std::string(shape)});
    const bool player = unit->IsPlayer();
    const float size = player ? _content.playerMarkerSize : _content.markerSize;
    if (auto* rect = marker->GetSceneObject().GetComponent<Engine::UIRect>()) {
      rect->SetSizeDelta({size, size});
      // On a track 800 wide, a progress of 0.25 puts the marker 200 from the left end.
      rect->SetAnchoredPosition({ProgressOf(*unit) * width, 0.0f});
    }
  }
}

}  // namespace Tolvane::UI
