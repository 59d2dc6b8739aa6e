#pragma once
// Opens over a running race from the pause button, the back key, or the app's return from the
// background. While it shows, the game's clock stands still as it does in the background: the
// race resumes where it stopped. It offers resume, the same level again from its start, the way
// home (the race left unpaid), and the sound, music and vibration switches.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
}
namespace Tolvane::Core {
class GameDataRepository;
class PlayerPreferences;
class RaceControl;
}  // namespace Tolvane::Core
namespace Tolvane::UI {
class CustomToggle;

class PauseScreen : public BaseScreen {
 public:
  struct Content {
    Engine::Ref<Engine::Button> resumeButton;
    Engine::Ref<Engine::Button> restartButton;
    Engine::Ref<Engine::Button> homeButton;
    Engine::Ref<CustomToggle> soundToggle;
    Engine::Ref<CustomToggle> musicToggle;
    Engine::Ref<CustomToggle> vibrationToggle;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  ScreenType Type() const override { return ScreenType::Pause; }
  Engine::Button* MainButton() const override { return _content.resumeButton.Get(); }
  // The back key closes the menu again, as a phone player expects.
  Engine::Button* BackButton() const override { return _content.resumeButton.Get(); }
  // The switches open on the stored settings.
  void Show() override;

  void OnResumeButtonClicked();
  void OnRestartButtonClicked();
  void OnHomeButtonClicked();

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  // The clock is held while the screen's object is active over a running race.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Content _content;
  Core::RaceControl* _gameController = nullptr;
  Core::GameDataRepository* _dataRepository = nullptr;
  Core::PlayerPreferences* _preferences = nullptr;
  bool _holding = false;
  Engine::Connection _soundChanged;
  Engine::Connection _musicChanged;
  Engine::Connection _vibrationChanged;
};

}  // namespace Tolvane::UI
