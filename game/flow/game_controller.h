#pragma once
// Runs one race at a time: makes the level for the saved level number through the scene's
// container, starts it, learns who won, advances the level number, saves, and opens the result
// screen (or the loot box first, when three keys are held).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/interfaces.h"
#include "engine/di/template.h"
#include "game/core/race_control.h"

namespace Engine {
class Container;
}
namespace Tolvane::Core {
class GameDataRepository;
class LevelDataRepository;
class PlayerPreferences;
}  // namespace Tolvane::Core
namespace Tolvane::UI {
class ScreensController;
class UnitsInfoUIDisplay;
}  // namespace Tolvane::UI
namespace Tolvane::Units {
class BaseUnit;
}  // namespace Tolvane::Units

namespace Tolvane::Flow {

class GameController : public Engine::Component, public Core::RaceControl {
 public:
  using BoundInterfaces = Engine::Interfaces<Core::RaceControl>;

  // Level templates in play order: level number 1 plays the first. Without any, no race starts
  // (and the content error is logged).
  struct Content {
    std::vector<Engine::Template> levels;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // The level made last; null before the first and once it is unloaded.
  Units::Level* CurrentLevel() const override { return _currentLevel.Get(); }
  // The level number the current level was made for (it is not looped).
  int CurrentLevelNumber() const override { return _currentLevelNumber; }

  void RunLevel() override;
  // The same, with the player starting at weight 0.5.
  void RunLevelWithBoost() override;
  // Makes the level for the current level number without starting it.
  void CreateNewLevel();
  void IncreaseLevelNumber() override;
  // Deactivates and destroys the current level, if it is still there.
  void DeloadCurrentLevel() override;
  // The running level again from its start, started the way it was (with boost or without):
  // new runners, items and barricades, and the race's earnings back to zero. Nothing is paid
  // and the level number stays. Does nothing once the level is completed.
  void RestartLevel() override;
  // Leaves the running level unfinished: the tags go, the level is unloaded, nothing is paid
  // and the level number stays. Does nothing once the level is completed.
  void LeaveLevel() override;
  // A level exists, has started, and has not been completed.
  bool IsRaceRunning() const override;

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  int GetLoopedLevelNumber() const;
  void OnLevelCompleted(Units::Level& level, Units::BaseUnit* unit);
  void ShowResultScreen();

  Content _content;
  Engine::Ref<Units::Level> _currentLevel;
  int _currentLevelNumber = 0;
  Engine::Container* _container = nullptr;
  UI::ScreensController* _screensController = nullptr;
  Core::GameDataRepository* _dataRepository = nullptr;
  UI::UnitsInfoUIDisplay* _namesDisplay = nullptr;
  Core::LevelDataRepository* _levelData = nullptr;
  Core::PlayerPreferences* _preferences = nullptr;  // null in scenes built without the project scope
  bool _isPlayerWon = false;
  bool _currentLevelBoosted = false;
  // Whether the current level's completion has been handled: two units in the finish in one
  // step, or a throne touched twice, must not pay out or advance the level twice.
  bool _currentLevelCompleted = false;
  Engine::Connection _screenClosed;
  Engine::Connection _levelCompleted;
};

}  // namespace Tolvane::Flow
