/*
 * Drives a race from the making of its level to the result screen. RunLevel and RunLevelWithBoost
 * make a level through CreateNewLevel and start it; the level's Completed event leads to
 * OnLevelCompleted, which settles the outcome and opens a screen. When that screen is the loot
 * box, the ScreenClosed handler connected in OnCreate opens the result later, so _isPlayerWon has
 * to outlast the completion call. RestartLevel and LeaveLevel act only while IsRaceRunning holds,
 * and both unload through DeloadCurrentLevel.
 */
#include "game/flow/game_controller.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injector.h"
#include "engine/util/log.h"
#include "game/core/game_data_repository.h"
#include "game/core/level_data_repository.h"
#include "game/core/player_preferences.h"
#include "game/core/saturating_add.h"
#include "game/ui/screens_controller.h"
#include "game/ui/units_info_ui_display.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"

namespace Tolvane::Flow {

using UI::ScreenType;

void GameController::Inject(Engine::Injector& in) {
  in.Field(_container);
  in.Field(_screensController);
  in.Field(_dataRepository);
  in.Field(_namesDisplay);
  in.Field(_levelData);
  in.OptionalField(_preferences);
}

void GameController::OnCreate() {
  _screenClosed = _screensController->ScreenClosed.Connect([this](ScreenType type) {
    // The result follows the loot box; closing any other screen means nothing here.
    if (type == ScreenType::LootBox) ShowResultScreen();
  });
}

int GameController::GetLoopedLevelNumber() const {
  // Level numbers count from 1; anything lower plays the first template rather than none.
  const int n = std::max(_dataRepository->Level, 1);
  const int count = static_cast<int>(_content.levels.size());
  if (n <= count) return n;
  // With 5 templates, level 7 leaves remainder 2 and plays the second, while level 10 leaves 0 and
  // plays the fifth. The list must not be empty here, since a remainder by zero is undefined;
  // CreateNewLevel checks that first.
  const int r = n % count;
  return r == 0 ? count : r;
}

void GameController::CreateNewLevel() {
  if (_content.levels.empty()) {
    Engine::LogError("GameController", GetSceneObject().Name() + ": no level templates to play");
    _currentLevel = nullptr;  // so that nothing runs
    return;
  }
  const int k = GetLoopedLevelNumber();
  Units::Level& level =
      _container->InstantiateComponent<Units::Level>(_content.levels[static_cast<std::size_t>(k - 1)]);
  _currentLevel = &level;
  _currentLevelNumber = _dataRepository->Level;
  _currentLevelCompleted = false;
  // The handler carries the level it was connected to, so that OnLevelCompleted can tell a report
  // from a level that has since been replaced.
  _levelCompleted =
      level.Completed.Connect([this, &level](Units::BaseUnit* unit) { OnLevelCompleted(level, unit); });
  _levelData->Reset();
}

void GameController::RunLevel() {
  CreateNewLevel();
  // Without templates there is no level to start, and the name tags stay off.
  if (!_currentLevel) return;
  _currentLevelBoosted = false;
  _currentLevel->Run();
  _namesDisplay->StartUpdate();
}

void GameController::RunLevelWithBoost() {
  CreateNewLevel();
  if (!_currentLevel) return;
  _currentLevelBoosted = true;
  _currentLevel->RunWithBoost();
  _namesDisplay->StartUpdate();
}

void GameController::IncreaseLevelNumber() {
  _dataRepository->Level = Core::SaturatingAdd(_dataRepository->Level, 1);
}

void GameController::OnLevelCompleted(Units::Level& level, Units::BaseUnit* unit) {
  if (&level != _currentLevel.Get() || _currentLevelCompleted) return;
  _currentLevelCompleted = true;

  _dataRepository->SaveToPlayerPrefs();
  if (_preferences) _preferences->MarkRaceFinished();
  // A null unit counts as a loss. The outcome is set before a screen opens, because
  // ShowResultScreen picks its screen from it.
  _isPlayerWon = unit && unit->IsPlayer();
  _namesDisplay->StopUpdate();
  if (_isPlayerWon) IncreaseLevelNumber();
  if (_dataRepository->Keys.Value() == Core::GameDataRepository::MAX_KEYS) {
    _screensController->ShowScreen(ScreenType::LootBox);
  } else {
    ShowResultScreen();
  }
  // Also keeps what the opened screen changed while opening.
  _dataRepository->SaveToPlayerPrefs();
}

void GameController::ShowResultScreen() {
  _screensController->ShowScreen(_isPlayerWon ? ScreenType::Victory : ScreenType::Failed);
}

void GameController::DeloadCurrentLevel() {
  Units::Level* level = _currentLevel.Get();
  if (!level || level->GetSceneObject().IsDestroyPending()) return;
  // Inactive at once, so its units and pickups stop before the object goes at the frame's end.
  level->GetSceneObject().SetActive(false);
  GetWorld().Destroy(level->GetSceneObject());
}

bool GameController::IsRaceRunning() const {
  // A level being destroyed may still be reachable until the frame ends, hence the checks for a
  // pending destroy and an inactive object.
  const Units::Level* level = _currentLevel.Get();
  return level && !level->GetSceneObject().IsDestroyPending() &&
         level->GetSceneObject().ActiveInHierarchy() && level->IsRunning() && !_currentLevelCompleted;
}

void GameController::RestartLevel() {
  if (!IsRaceRunning()) return;
  const bool boosted = _currentLevelBoosted;
  _namesDisplay->StopUpdate();
  // The old level is inactive at once and gone at the frame's end; the new one is made beside it.
  DeloadCurrentLevel();
  if (boosted) {
    RunLevelWithBoost();
  } else {
    RunLevel();
  }
}

void GameController::LeaveLevel() {
  if (!IsRaceRunning()) return;
  _namesDisplay->StopUpdate();
  DeloadCurrentLevel();
  // RestartLevel has no such call of its own, because CreateNewLevel resets the counters for the
  // new level.
  _levelData->Reset();
}

}  // namespace Tolvane::Flow
