#pragma once
// Opens over the main screen: the switches for music, effects (the record's sound setting),
// vibration, the frame rate (on for 60 a second, off for 30), soft flashes and the colour-blind
// palette, each bound to its stored setting, a close button and a remove-ads button (the game has
// no adverts: a tap says so). Those kept beside the record need the player's preferences; without
// them (scenes built without the project scope) their switches do nothing.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
}
namespace Tolvane::Core {
class GameDataRepository;
class PlayerPreferences;
}  // namespace Tolvane::Core
namespace Tolvane::UI {
class Notice;
}
namespace Tolvane::UI {
class CustomToggle;

class SettingsScreen : public BaseScreen {
 public:
  struct Content {
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> removeAdsButton;
    Engine::Ref<CustomToggle> soundToggle;  // the effects
    Engine::Ref<CustomToggle> vibrationToggle;
    Engine::Ref<CustomToggle> musicToggle;
    Engine::Ref<CustomToggle> frameRateToggle;
    Engine::Ref<CustomToggle> reducedFlashesToggle;
    Engine::Ref<CustomToggle> coloursToggle;
    Engine::Ref<Notice> notice;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  ScreenType Type() const override { return ScreenType::Settings; }
  Engine::Button* MainButton() const override { return _content.closeButton.Get(); }
  Engine::Button* BackButton() const override { return _content.closeButton.Get(); }
  // The switches always open on the stored settings.
  void Show() override;

  void OnSoundToggleChanged(bool isOn);
  void OnVibrationToggleChanged(bool isOn);
  void OnMusicToggleChanged(bool isOn);
  void OnFrameRateToggleChanged(bool isOn);
  void OnReducedFlashesToggleChanged(bool isOn);
  void OnColoursToggleChanged(bool isOn);
  void OnCloseButtonClicked();
  void OnRemoveAdsButtonClicked();

  void Inject(Engine::Injector& in) override;
  void OnFirstFrame() override;

 private:
  void Listen(const Engine::Ref<CustomToggle>& toggle, Engine::Connection& connection,
              void (SettingsScreen::*handler)(bool));

  Content _content;
  Core::GameDataRepository* _dataRepository = nullptr;
  Core::PlayerPreferences* _preferences = nullptr;
  Engine::Connection _soundChanged;
  Engine::Connection _vibrationChanged;
  Engine::Connection _musicChanged;
  Engine::Connection _frameRateChanged;
  Engine::Connection _reducedFlashesChanged;
  Engine::Connection _coloursChanged;
};

}  // namespace Tolvane::UI
