/*
 * Binds each switch to one stored setting, in both directions. Show copies the stored values into
 * the switches, and a switch that changes calls its handler, which writes the new value back.
 * Sound and vibration live in the data repository, which must be injected before the screen is
 * shown; the other four live in the preferences, which may be absent. The subscriptions are made
 * on the first frame and held in one connection member per switch.
 */
#include "game/ui/settings_screen.h"

#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "game/core/game_data_repository.h"
#include "game/core/player_preferences.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/notice.h"
#include "game/ui/screens_controller.h"

namespace Tolvane::UI {

void SettingsScreen::Inject(Engine::Injector& in) {
  BaseScreen::Inject(in);
  in.Field(_dataRepository);
  // May stay null, so the code that uses the preferences tests for that first; the repository
  // above is used without a test.
  in.OptionalField(_preferences);
}

// Subscribes one handler to one switch. A switch missing from the content is skipped and its
// connection stays as it was. The callback captures this screen by raw pointer, so the connection
// must not outlive it.
void SettingsScreen::Listen(const Engine::Ref<CustomToggle>& toggle, Engine::Connection& connection,
                            void (SettingsScreen::*handler)(bool)) {
  if (toggle) connection = toggle->ValueChanged.Connect([this, handler](bool on) { (this->*handler)(on); });
}

void SettingsScreen::OnFirstFrame() {
  BindButton(_content.closeButton.Get(), [this] { OnCloseButtonClicked(); });
  BindButton(_content.removeAdsButton.Get(), [this] { OnRemoveAdsButtonClicked(); });
  Listen(_content.soundToggle, _soundChanged, &SettingsScreen::OnSoundToggleChanged);
  Listen(_content.vibrationToggle, _vibrationChanged, &SettingsScreen::OnVibrationToggleChanged);
  Listen(_content.musicToggle, _musicChanged, &SettingsScreen::OnMusicToggleChanged);
  Listen(_content.frameRateToggle, _frameRateChanged, &SettingsScreen::OnFrameRateToggleChanged);
  Listen(_content.reducedFlashesToggle, _reducedFlashesChanged, &SettingsScreen::OnReducedFlashesToggleChanged);
  Listen(_content.coloursToggle, _coloursChanged, &SettingsScreen::OnColoursToggleChanged);
}

void SettingsScreen::Show() {
  BaseScreen::Show();
  if (_content.soundToggle) _content.soundToggle->SetIsOn(_dataRepository->SettingsSound.Value());
  if (_content.vibrationToggle) _content.vibrationToggle->SetIsOn(_dataRepository->SettingsVibration.Value());
  // The remaining four switches have no stored value to show without preferences and keep the
  // state they had.
  if (!_preferences) return;
  if (_content.musicToggle) _content.musicToggle->SetIsOn(_preferences->Music.Value());
  // On only for exactly the high rate; any other stored value shows as off.
  if (_content.frameRateToggle)
    _content.frameRateToggle->SetIsOn(_preferences->FrameRate.Value() == Core::PlayerPreferences::HIGH_FRAME_RATE);
  if (_content.reducedFlashesToggle) _content.reducedFlashesToggle->SetIsOn(_preferences->ReducedFlashes.Value());
  if (_content.coloursToggle)
    _content.coloursToggle->SetIsOn(_preferences->Colours.Value() == Core::ColourPalette::ColourBlind);
}

void SettingsScreen::OnSoundToggleChanged(bool isOn) { _dataRepository->SettingsSound.SetValue(isOn); }

void SettingsScreen::OnVibrationToggleChanged(bool isOn) {
  _dataRepository->SettingsVibration.SetValue(isOn);
}

void SettingsScreen::OnMusicToggleChanged(bool isOn) {
  if (_preferences) _preferences->Music.SetValue(isOn);
}

void SettingsScreen::OnFrameRateToggleChanged(bool isOn) {
  using Core::PlayerPreferences;
  // Goes through SetFrameRate, unlike the other settings here, which are written with SetValue
  // directly.
  if (_preferences) _preferences->SetFrameRate(isOn ? PlayerPreferences::HIGH_FRAME_RATE : PlayerPreferences::LOW_FRAME_RATE);
}

void SettingsScreen::OnReducedFlashesToggleChanged(bool isOn) {
  if (_preferences) _preferences->ReducedFlashes.SetValue(isOn);
}

void SettingsScreen::OnColoursToggleChanged(bool isOn) {
  if (_preferences)
    _preferences->Colours.SetValue(isOn ? Core::ColourPalette::ColourBlind : Core::ColourPalette::Standard);
}

// Closes whatever is on top of the controller's stack, so it closes this screen only while this
// screen is the top one.
void SettingsScreen::OnCloseButtonClicked() { Controller().HideLastScreen(); }

void SettingsScreen::OnRemoveAdsButtonClicked() {
  if (_content.notice) _content.notice->Show(NO_ADS_MESSAGE);
}

}  // namespace Tolvane::UI
