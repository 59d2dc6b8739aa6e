#pragma once
// The screen the game scene opens with and comes back to after every race: the level caption, the
// player's name, and the start, boost, shop, settings and remove-ads buttons.
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
class Text;
class TextInput;
}  // namespace Engine
namespace Tolvane::Core {
class GameDataRepository;
class GameTexts;
class RaceControl;
}  // namespace Tolvane::Core
namespace Tolvane::UI {
class Notice;
class ScreenBlackout;
class UnitsInfoUIDisplay;

class MainScreen : public BaseScreen {
 public:
  // User-visible characters (grapheme clusters) a name keeps.
  static constexpr std::size_t MAX_NAME_LENGTH = 16;
  // A name's length as MAX_NAME_LENGTH counts it. The name field stops taking text there (the
  // screen sets it up so at creation); any other place that takes a name uses the same pair.
  static std::size_t NameLength(std::string_view name);

  struct Content {
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::TextInput> inputField;
    Engine::Ref<Engine::Button> shopButton;
    Engine::Ref<Engine::Button> settingsButton;
    Engine::Ref<Engine::Button> removeAdsButton;
    Engine::Ref<Engine::Button> boostButton;
    Engine::Ref<Engine::Button> startButton;
    Engine::Ref<Notice> notice;  // answers the remove-ads button: the game has no adverts
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // The name a typed text gives: without controls or direction overrides, trimmed of white
  // space, at most MAX_NAME_LENGTH user-visible characters; `previous` when nothing is left.
  static std::string CleanName(std::string_view typed, std::string_view previous);

  ScreenType Type() const override { return ScreenType::Main; }
  Engine::Button* MainButton() const override { return _content.startButton.Get(); }
  // Refreshes the level caption, the boost button and the name field.
  void Show() override;

  void OnSettingsButtonPressed();
  void OnShopButtonPressed();
  void OnRemoveAdsButtonPressed();
  void OnBoostButtonPressed();
  void OnStartButtonPressed();
  // The name field's edit ended (Enter, a tap elsewhere, the keyboard put away): the cleaned
  // name is stored and saved.
  void OnNameEditEnded(const std::string& typed);

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  // The music plays while the screen is up, and stops when it goes or its scene does.
  void OnDisable() override;

 private:
  void BeforeGameRunned();

  Content _content;
  Core::RaceControl* _gameController = nullptr;
  Core::GameDataRepository* _dataRepository = nullptr;
  UnitsInfoUIDisplay* _namesDisplay = nullptr;
  ScreenBlackout* _screenBlackout = nullptr;
  const Core::GameTexts* _texts = nullptr;
};

}  // namespace Tolvane::UI
