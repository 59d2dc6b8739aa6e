/*
 * Shows the result of a lost race and pays out its money. Show fills the progress bar and the
 * button labels from the level and the race data. The three buttons share one exit: the earnings
 * are added to the balance, a blackout plays, and its callback returns to the main screen and
 * unloads the level.
 */
#include "game/ui/failed_screen.h"

#include <string>

#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/core/level_data_repository.h"
#include "game/core/race_control.h"
#include "game/core/saturating_add.h"
#include "game/ui/partial_slider.h"
#include "game/ui/screen_blackout.h"
#include "game/ui/screens_controller.h"
#include "game/units/level.h"

namespace Tolvane::UI {

void FailedScreen::Inject(Engine::Injector& in) {
  BaseScreen::Inject(in);
  in.Field(_dataRepository);
  in.Field(_levelData);
  in.Field(_gameController);
  in.Field(_screenBlackout);
}

void FailedScreen::OnCreate() {
  BindButton(_content.continueButton.Get(), [this] { OnContinueButtonClicked(); });
  BindButton(_content.skipLevelButton.Get(), [this] { OnSkipLevelButtonClicked(); });
  BindButton(_content.doubleRewardButton.Get(), [this] { OnDoubleRewardButtonClicked(); });
}

void FailedScreen::Show() {
  BaseScreen::Show();
  if (Feedback()) Feedback()->Play(Core::SoundType::Failure);
  // Without a current level the bar and icons keep what they had, while the money labels below are
  // still filled.
  if (const Units::Level* level = _gameController->CurrentLevel()) {
    if (_content.slider) {
      _content.slider->SetSegmentsCount(level->PlatformsCount());
      _content.slider->SetValue(_levelData->CompletedPlatformsCount);
    }
    if (_content.sliderLeftImage) _content.sliderLeftImage->SetSprite(level->Icon());
    if (_content.sliderRightImage) _content.sliderRightImage->SetSprite(level->Icon());
  }
  const int earned = _levelData->EarnedMoney;
  // Computed the same way as the payout in OnDoubleRewardButtonClicked, so the label matches what
  // is paid.
  if (_content.doubleRewardButtonText)
    _content.doubleRewardButtonText->SetText(std::to_string(Core::SaturatingAdd(earned, earned)));
  if (_content.continueButtonText) _content.continueButtonText->SetText(std::to_string(earned) + "$");
}

void FailedScreen::OnContinueButtonClicked() {
  auto& money = _dataRepository->Money;
  // Paid before the blackout starts, so the money is added even if the screen is destroyed before
  // the callback, which then does nothing.
  money.SetValue(Core::SaturatingAdd(money.Value(), _levelData->EarnedMoney));
  // The cover swallows every touch until it is gone, so this cannot run twice for one race.
  _screenBlackout->Play([self = Engine::Ref<FailedScreen>(this)] {
    if (self) self->ReturnToMainScreen();
  });
}

void FailedScreen::OnDoubleRewardButtonClicked() {
  // Doubles the stored earnings first because the continue step reads them from there: with 50
  // earned and a balance of 200, continue gives 250 and this gives 300.
  _levelData->EarnedMoney = Core::SaturatingAdd(_levelData->EarnedMoney, _levelData->EarnedMoney);
  OnContinueButtonClicked();
}

void FailedScreen::OnSkipLevelButtonClicked() {
  // Skipping still pays the undoubled earnings, and the level number has gone up before the
  // blackout begins.
  _gameController->IncreaseLevelNumber();
  OnContinueButtonClicked();
}

void FailedScreen::ReturnToMainScreen() {
  Controller().HideLastScreen();
  Controller().ShowScreen(ScreenType::Main);
  _gameController->DeloadCurrentLevel();
}

}  // namespace Tolvane::UI
