/*
 * Wires the buttons and the name field once at creation, and fills the texts from the repository
 * on each Show. Both ways to start a race pass through BeforeGameRunned, which settles the name
 * and hides this screen before the controller runs the level. A name reaches the repository when
 * an edit ends or a race starts, and CleanName filters it on both paths.
 */
#include "game/ui/main_screen.h"

#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/core/game_texts.h"
#include "game/core/race_control.h"
#include "game/core/scenes_loader.h"
#include "game/ui/notice.h"
#include "game/ui/screen_blackout.h"
#include "game/ui/screens_controller.h"
#include "game/ui/unicode_text.h"
#include "game/ui/units_info_ui_display.h"

namespace Tolvane::UI {

void MainScreen::Inject(Engine::Injector& in) {
  BaseScreen::Inject(in);
  in.OptionalField(_texts);
  in.Field(_gameController);
  in.Field(_dataRepository);
  in.Field(_namesDisplay);
  in.Field(_screenBlackout);
}

std::size_t MainScreen::NameLength(std::string_view name) { return GraphemeCount(name); }

void MainScreen::OnCreate() {
  if (Engine::TextInput* field = _content.inputField.Get()) {
    // The limit of 16 is counted with NameLength, so an emoji made of several code points takes
    // one place, in step with the cut in CleanName.
    field->SetLengthMeasure(&NameLength);
    field->SetCharacterLimit(MAX_NAME_LENGTH);
  }
  BindButton(_content.settingsButton.Get(), [this] { OnSettingsButtonPressed(); });
  BindButton(_content.shopButton.Get(), [this] { OnShopButtonPressed(); });
  BindButton(_content.removeAdsButton.Get(), [this] { OnRemoveAdsButtonPressed(); });
  BindButton(_content.boostButton.Get(), [this] { OnBoostButtonPressed(); });
  BindButton(_content.startButton.Get(), [this] { OnStartButtonPressed(); });
  if (_content.inputField)
    _content.inputField->EndEdit().AddListener([this](const std::string& typed) { OnNameEditEnded(typed); });
}

void MainScreen::Show() {
  BaseScreen::Show();
  if (Feedback()) Feedback()->SetLoop(Core::SoundType::MainMusic, true);
  if (_content.levelText)
    _content.levelText->SetText(
        Core::GameTexts::Format(_texts, "level_caption", std::to_string(_dataRepository->Level)));
  if (_content.boostButton) _content.boostButton->SetInteractable(true);
  if (_content.inputField) _content.inputField->SetText(_dataRepository->Username);
}

void MainScreen::OnDisable() {
  if (Feedback()) Feedback()->SetLoop(Core::SoundType::MainMusic, false);
}

void MainScreen::OnSettingsButtonPressed() { Controller().ShowScreen(ScreenType::Settings); }

void MainScreen::OnShopButtonPressed() {
  // The screen goes with the scene; the world it loads into stays.
  Engine::World& world = GetWorld();
  _screenBlackout->Play([&world] { Core::ScenesLoader::OpenScene(world, Core::ScenesLoader::Scene::Shop); });
}

void MainScreen::OnRemoveAdsButtonPressed() {
  if (_content.notice) _content.notice->Show(NO_ADS_MESSAGE);
}

void MainScreen::OnBoostButtonPressed() {
  BeforeGameRunned();
  _gameController->RunLevelWithBoost();
}

void MainScreen::OnStartButtonPressed() {
  BeforeGameRunned();
  _gameController->RunLevel();
}

// The order matters. Removing controls first uncovers white space they kept from the trim, and
// trimming before the cut stops leading spaces from using up places. Three spaces, fifteen
// letters, a space and an x are trimmed to 17 characters, cut to 16, then trimmed again to the
// fifteen letters.
std::string MainScreen::CleanName(std::string_view typed, std::string_view previous) {
  const std::string visible = RemoveControls(typed);
  // Cutting may leave a space at the end, so trim again after it.
  const std::string_view name = TrimWhiteSpace(FirstGraphemes(TrimWhiteSpace(visible), MAX_NAME_LENGTH));
  return name.empty() ? std::string(previous) : std::string(name);
}

void MainScreen::OnNameEditEnded(const std::string& typed) {
  // Kept at once: a player who types a name and leaves (a phone's page closed) finds it again.
  const std::string name = CleanName(typed, _dataRepository->Username);
  // An entry with nothing left in it cleans to the stored name, so it ends here too, without a
  // save.
  if (name == _dataRepository->Username) return;
  _dataRepository->Username = name;
  _dataRepository->SaveToPlayerPrefs();
}

// Reads the field directly, so the race gets the text as it stands even if the end of the edit has
// not been handled. Without a field the typed text is empty and the stored name is kept.
void MainScreen::BeforeGameRunned() {
  const std::string typed = _content.inputField ? _content.inputField->GetText() : std::string();
  const std::string name = CleanName(typed, _dataRepository->Username);
  _namesDisplay->SetPlayerName(name);
  _dataRepository->Username = name;
  Controller().HideLastScreen();
}

}  // namespace Tolvane::UI
