#include "game/ui/settings_screen.h"

#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "game/core/game_data_repository.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/notice.h"
#include "game/ui/screens_controller.h"

namespace Tolvane::UI::Systems::Screens::Other {

void SettingsScreen::Inject(Engine::Injector& in) {
  BaseScreen::Inject(in);
  in.Field(_dataRepository);
}

void SettingsScreen::OnFirstFrame() {
  BindButton(_content.closeButton.Get(), [this] { OnCloseButtonClicked(); });
  BindButton(_content.removeAdsButton.Get(), [this] { OnRemoveAdsButtonClicked(); });
  if (_content.soundToggle) {
    _soundChanged = _content.soundToggle->ValueChanged.Connect([this](bool on) { OnSoundToggleChanged(on); });
  }
  if (_content.vibrationToggle) {
    _vibrationChanged =
        _content.vibrationToggle->ValueChanged.Connect([this](bool on) { OnVibrationToggleChanged(on); });
  }
}

void SettingsScreen::Show() {
  BaseScreen::Show();
  if (_content.soundToggle) _content.soundToggle->SetIsOn(_dataRepository->SettingsSound.Value());
  if (_content.vibrationToggle) _content.vibrationToggle->SetIsOn(_dataRepository->SettingsVibration.Value());
}

void SettingsScreen::OnSoundToggleChanged(bool isOn) { _dataRepository->SettingsSound.SetValue(isOn); }

void SettingsScreen::OnVibrationToggleChanged(bool isOn) {
  _dataRepository->SettingsVibration.SetValue(isOn);
}

void SettingsScreen::OnCloseButtonClicked() { Controller().HideLastScreen(); }

void SettingsScreen::OnRemoveAdsButtonClicked() {
  if (_content.notice) _content.notice->Show(NO_ADS_MESSAGE);
}

}  // namespace Tolvane::UI::Systems::Screens::Other
