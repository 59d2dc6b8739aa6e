/*
 * Picks at most one hint per frame from what the player is doing, and keeps it until its condition
 * is met or a more pressing one replaces it. OnFrame drives it all: it follows a change of level,
 * drops the hint when teaching stops or the hint is done, asks Due for the next and passes it to
 * Show. Follow gathers the player, the start position and the food that the checks measure
 * against.
 */
#include "game/ui/race_hints.h"

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_data_repository.h"
#include "game/core/game_texts.h"
#include "game/core/player_preferences.h"
#include "game/core/race_control.h"
#include "game/track/grow_item.h"
#include "game/ui/screens_controller.h"
#include "game/units/level.h"
#include "game/units/player.h"

namespace Tolvane::UI {

using Track::GrowItem;
using Units::Player;
using Units::UnitState;

namespace {

bool OnBarricade(const Player& player) {
  return player.State() == UnitState::TwoWayBarricade || player.State() == UnitState::OneWayBarricade;
}

}  // namespace

void RaceHints::Inject(Engine::Injector& in) {
  in.Field(_gameController);
  in.Field(_data);
  in.Field(_screens);
  in.OptionalField(_preferences);
  in.OptionalField(_texts);
}

void RaceHints::OnCreate() { Show(std::nullopt); }

bool RaceHints::Teaching() const {
  return _preferences && !_preferences->RaceFinished() && _data->Level == TEACHING_LEVEL &&
         _gameController->CurrentLevelNumber() == TEACHING_LEVEL && _gameController->IsRaceRunning();
}

// Reads the preferences unchecked: OnFrame gets to Due only after Teaching has found them present.
// Show with a hint relies on the same order.
bool RaceHints::Seen(HintType type) const { return _preferences->HintSeen(ToString(type)); }

// Runs once per change of level, so the search through its objects is not repeated each frame. A
// null level just clears what was followed.
void RaceHints::Follow(Units::Level* level) {
  _level = level;
  _player = nullptr;
  _food.clear();
  if (!level) return;
  _player = level->GetSceneObject().GetComponentInChildren<Player>();
  if (!_player) return;
  _start = _player->GetTransform().Position();
  for (GrowItem* item : level->GetSceneObject().GetComponentsInChildren<GrowItem>()) {
    if (item->Color() == _player->Color()) _food.emplace_back(item);
  }
}

bool RaceHints::FoodNear() const {
  const Engine::Vector3 at = _player->GetTransform().Position();
  for (const auto& item : _food) {
    // The list was made when the level was first followed, so an item may since have gone, been
    // used up or been switched off.
    if (item && item->IsAvailable() && item->GetSceneObject().ActiveInHierarchy() &&
        Engine::Vector3::Distance(item->GetTransform().Position(), at) < FOOD_NEAR_DISTANCE)
      return true;
  }
  return false;
}

// What the player is doing now that a hint not yet seen speaks of; a knock-down and a barricade
// come before the rest, since they are over soon.
std::optional<HintType> RaceHints::Due() const {
  // A knocked-down player gets this hint or none: once it has been seen, the other hints still do
  // not come up in this state.
  if (_player->State() == UnitState::Kicked)
    return Seen(HintType::Heavier) ? std::nullopt : std::optional(HintType::Heavier);
  if (OnBarricade(*_player))
    return Seen(HintType::HoldOnBarricade) ? std::nullopt : std::optional(HintType::HoldOnBarricade);
  if (_player->State() != UnitState::Free) return std::nullopt;
  // On the open track the drag hint comes first, and the food hint is considered only once that
  // one has been seen.
  if (!Seen(HintType::Drag)) return HintType::Drag;
  if (!Seen(HintType::OwnColour) && FoodNear()) return HintType::OwnColour;
  return std::nullopt;
}

bool RaceHints::Done(HintType type) const {
  switch (type) {
    case HintType::Drag:
      // Straight-line distance from the start, not the length of the path run.
      return Engine::Vector3::Distance(_player->GetTransform().Position(), _start) >= DRAG_DONE_DISTANCE;
    case HintType::OwnColour:
      // Any gain over the weight noted when the hint came up counts as having eaten.
      return _player->Weight() > _weightAtShow;
    case HintType::HoldOnBarricade:
      return !OnBarricade(*_player);
    case HintType::Heavier:
      return _player->State() != UnitState::Kicked;
  }
  return true;
}

void RaceHints::OnFrame() {
  Units::Level* level = _gameController->CurrentLevel();
  if (level != _level.Get()) Follow(level);
  if (!Teaching() || !_player) {
    Show(std::nullopt);
    return;
  }
  // Clearing a finished hint before asking for the next lets a new one come up in the same frame.
  if (_shown && Done(*_shown)) Show(std::nullopt);
  const std::optional<HintType> due = Due();
  // A knock-down or a barricade takes over from the hints of the open track; those wait their turn.
  const bool urgent = due == HintType::Heavier || due == HintType::HoldOnBarricade;
  // The order of HintType is the priority: with Drag (0) up, a barricade brings HoldOnBarricade
  // (2) at once, while OwnColour (1) is not urgent and waits until Drag is done. A hint pushed
  // aside does not return, as it is already marked seen.
  if (due && (!_shown || (urgent && *due > *_shown))) Show(due);

  // Only the race itself shows it: the pause menu covers it while it stays due.
  const bool visible = _shown && _screens->Stack().empty();
  if (_content.panel && _content.panel->ActiveSelf() != visible) _content.panel->SetActive(visible);
  if (_content.hand && _shown == HintType::Drag) {
    // The hand sways left and right, as a finger would drag.
    _handPhase += GetWorld().GetTime().DeltaTime();
    if (auto* rect = _content.hand->GetComponent<Engine::UIRect>()) {
      Engine::Vector2 p = rect->AnchoredPosition();
      // Swings up to 140 to either side; a full sway takes 2π / 3, about 2.1 seconds.
      p.x = 140.0f * std::sin(_handPhase * 3.0f);
      rect->SetAnchoredPosition(p);
    }
  }
}

void RaceHints::Show(std::optional<HintType> type) {
  _shown = type;
  if (type) {
    // From the next frame Due no longer returns this hint, so only _shown keeps it up until Done.
    _preferences->MarkHintSeen(ToString(*type));
    _weightAtShow = _player ? _player->Weight() : 0.0f;
    _handPhase = 0.0f;
    if (_content.text)
      _content.text->SetText(Core::GameTexts::Get(_texts, HINT_TEXTS[static_cast<std::size_t>(*type)]));
  }
  if (_content.panel) _content.panel->SetActive(type.has_value() && _screens->Stack().empty());
  if (_content.hand) _content.hand->SetActive(type == HintType::Drag);
}

}  // namespace Tolvane::UI
