#pragma once
// The result screen after a race a bot won: pays out the money earned in it and goes back to the main screen
// under the blackout, unloading the race.
#include "engine/core/ref.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Tolvane::CoreLogic {
class GameController;
class GameDataRepository;
class LevelDataRepository;
}  // namespace Tolvane::CoreLogic
namespace Tolvane::UI {
class ScreenBlackout;
}

namespace Tolvane::UI::Systems::Screens::Other {

class FailedScreen : public BaseScreen {
 public:
  struct Content {
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Text> continueButtonText;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  ScreenType Type() const override { return ScreenType::Failed; }
  // Shows the money earned on the continue button.
  void Show() override;

  // Adds the earned money to the player's; under the blackout, closes this screen, shows the
  // main screen and unloads the level.
  void OnContinueButtonClicked();

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  void ReturnToMainScreen();

  Content _content;
  CoreLogic::GameDataRepository* _dataRepository = nullptr;
  CoreLogic::LevelDataRepository* _levelData = nullptr;
  CoreLogic::GameController* _gameController = nullptr;
  ScreenBlackout* _screenBlackout = nullptr;
};

}  // namespace Tolvane::UI::Systems::Screens::Other
