#pragma once
// The result screen after a race a bot won: a bar of one segment per platform, filled to the
// platforms the player passed, and three ways to take the money earned: plain, doubled (the reward
// button grants at once) or plain with the level skipped. Each goes back to the main screen under
// the blackout and unloads the race.
#include "engine/core/ref.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Tolvane::Core {
class GameDataRepository;
class LevelDataRepository;
class RaceControl;
}  // namespace Tolvane::Core
namespace Tolvane::UI {
class ScreenBlackout;
}
namespace Tolvane::UI {
class PartialSlider;

class FailedScreen : public BaseScreen {
 public:
  struct Content {
    Engine::Ref<Engine::Button> doubleRewardButton;
    Engine::Ref<Engine::Button> skipLevelButton;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Text> doubleRewardButtonText;
    Engine::Ref<Engine::Text> continueButtonText;
    Engine::Ref<PartialSlider> slider;
    Engine::Ref<Engine::Image> sliderLeftImage;
    Engine::Ref<Engine::Image> sliderRightImage;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  ScreenType Type() const override { return ScreenType::Failed; }
  Engine::Button* MainButton() const override { return _content.continueButton.Get(); }
  // Rebuilds the bar for the current level and shows the money on the buttons.
  void Show() override;

  // Adds the earned money to the player's; under the blackout, closes this screen, shows the
  // main screen and unloads the level.
  void OnContinueButtonClicked();
  // Doubles the earned money (held to the int range), then continues.
  void OnDoubleRewardButtonClicked();
  // Moves on to the next level, then continues with the plain money.
  void OnSkipLevelButtonClicked();

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  void ReturnToMainScreen();

  Content _content;
  Core::GameDataRepository* _dataRepository = nullptr;
  Core::LevelDataRepository* _levelData = nullptr;
  Core::RaceControl* _gameController = nullptr;
  ScreenBlackout* _screenBlackout = nullptr;
};

}  // namespace Tolvane::UI
