/*
 * Holds the game clock while the screen is enabled over a running race, and turns its buttons into
 * calls on the race control and the screens controller. The switches write their settings as they
 * change, and Show copies the stored values back into them. The hold follows enable and disable
 * alone, so the button handlers do not deal with the clock.
 */
#include "game/ui/pause_screen.h"

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/core/player_preferences.h"
#include "game/core/race_control.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/screens_controller.h"

namespace Tolvane::UI {

void PauseScreen::Inject(Engine::Injector& in) {
  BaseScreen::Inject(in);
  in.Field(_gameController);
  in.Field(_dataRepository);
  in.OptionalField(_preferences);
}

void PauseScreen::OnCreate() {
  BindButton(_content.resumeButton.Get(), [this] { OnResumeButtonClicked(); });
  BindButton(_content.restartButton.Get(), [this] { OnRestartButtonClicked(); });
  BindButton(_content.homeButton.Get(), [this] { OnHomeButtonClicked(); });
  if (_content.soundToggle) {
    _soundChanged = _content.soundToggle->ValueChanged.Connect(
        [this](bool on) { _dataRepository->SettingsSound.SetValue(on); });
  }
  if (_content.vibrationToggle) {
    _vibrationChanged = _content.vibrationToggle->ValueChanged.Connect(
        [this](bool on) { _dataRepository->SettingsVibration.SetValue(on); });
  }
  // Preferences are optional: without them the music switch stays unconnected, and Show leaves it
  // as it stands.
  if (_content.musicToggle && _preferences) {
    _musicChanged =
        _content.musicToggle->ValueChanged.Connect([this](bool on) { _preferences->Music.SetValue(on); });
  }
}

void PauseScreen::Show() {
  BaseScreen::Show();
  if (_content.soundToggle) _content.soundToggle->SetIsOn(_dataRepository->SettingsSound.Value());
  if (_content.vibrationToggle) _content.vibrationToggle->SetIsOn(_dataRepository->SettingsVibration.Value());
  if (_content.musicToggle && _preferences) _content.musicToggle->SetIsOn(_preferences->Music.Value());
}

void PauseScreen::OnEnable() {
  // The scene's first frames enable every screen before the stack hides them: no race, no hold.
  if (!_gameController->IsRaceRunning()) return;
  _holding = true;
  GetWorld().HoldGameTime(true);
  // Nobody pushes while the race stands still; the runner asks again once it goes on.
  if (Feedback()) Feedback()->SetLoop(Core::SoundType::BarricadeEffort, false);
}

void PauseScreen::OnDisable() {
  // Asks the flag, not the race: the race may have ended since the hold was taken, and the clock
  // must still be let go. An enable that took no hold has none to give back.
  if (!_holding) return;
  _holding = false;
  GetWorld().HoldGameTime(false);
}

void PauseScreen::OnResumeButtonClicked() { Controller().HideLastScreen(); }

void PauseScreen::OnRestartButtonClicked() {
  Controller().HideLastScreen();
  _gameController->RestartLevel();
}

void PauseScreen::OnHomeButtonClicked() {
  // The menu is closed while it is still the last screen; once Main is shown, the last one would
  // be Main.
  Controller().HideLastScreen();
  _gameController->LeaveLevel();
  Controller().ShowScreen(ScreenType::Main);
}

}  // namespace Tolvane::UI
