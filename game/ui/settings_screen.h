#pragma once
// Opens over the main screen: the sound and vibration switches, bound to the stored settings,
// a close button and a remove-ads button (the game has no adverts: a tap says so).
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
}
namespace Tolvane::CoreLogic {
class GameDataRepository;
}
namespace Tolvane::UI {
class Notice;
}
namespace Tolvane::UI::Custom {
class CustomToggle;
}

namespace Tolvane::UI::Systems::Screens::Other {

class SettingsScreen : public BaseScreen {
 public:
  struct Content {
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> removeAdsButton;
    Engine::Ref<Custom::CustomToggle> soundToggle;
    Engine::Ref<Custom::CustomToggle> vibrationToggle;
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
  void OnCloseButtonClicked();
  void OnRemoveAdsButtonClicked();

  void Inject(Engine::Injector& in) override;
  void OnFirstFrame() override;

 private:
  Content _content;
  CoreLogic::GameDataRepository* _dataRepository = nullptr;
  Engine::Connection _soundChanged;
  Engine::Connection _vibrationChanged;
};

}  // namespace Tolvane::UI::Systems::Screens::Other
