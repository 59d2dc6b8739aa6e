/*
 * Shows the result of a won race and pays for it. Show moves the free-skin progress on and starts
 * a looping tween, whose every step recomputes the multiplied reward from the level data's
 * EarnedMoney. Both buttons end in the same payout: the reward button first overwrites EarnedMoney
 * with the amount on the dial. The payout stops the tween, credits the player and leaves through
 * the blackout's callback.
 */
#include "game/ui/victory_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/feedback_service.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_repository.h"
#include "game/core/game_texts.h"
#include "game/core/level.h"
#include "game/core/level_config.h"
#include "game/core/level_data_repository.h"
#include "game/core/saturating_add.h"
#include "game/core/victory_dial.h"
#include "game/ui/loot_data.h"
#include "game/ui/screen_blackout.h"
#include "game/ui/screens_controller.h"
#include "game/ui/skin_gift_screen.h"
#include "game/ui/victory_screen_progress_bar.h"

namespace Tolvane::UI::Systems::Screens::Other {

namespace {

// value * factor, held to the int range like every money addition.
int Multiplied(int value, int factor) {
  // Repeated addition holds the total at the limit, where a plain product could overflow. 120 by 5
  // runs 120, 240, 360, 480, 600; a factor of zero or less gives 0.
  int total = 0;
  for (int i = 0; i < factor; ++i) total = CoreLogic::SaturatingAdd(total, value);
  return total;
}

}  // namespace

void VictoryScreen::Inject(Engine::Injector& in) {
  BaseScreen::Inject(in);
  // Only the texts may be absent; the four pointers below are used without a null check.
  in.OptionalField(_texts);
  in.Field(_gameData);
  in.Field(_levelData);
  in.Field(_gameController);
  in.Field(_blackout);
}

void VictoryScreen::OnCreate() {
  BindButton(_content.continueButton.Get(), [this] { OnContinueButtonClicked(); });
  BindButton(_content.rvButton.Get(), [this] { OnRVButtonClicked(); });
}

int VictoryScreen::MultiplierAt(float angle) { return CoreLogic::VictoryDialMultiplier(angle); }

void VictoryScreen::Show() {
  BaseScreen::Show();
  if (Feedback()) Feedback()->Play(CoreLogic::SoundType::Victory);
  if (_content.continueButtonText)
    _content.continueButtonText->SetText(
        CoreLogic::GameTexts::Format(_texts, "money_enough", std::to_string(_levelData->EarnedMoney)));
  HandleSkinProgress();
  CreateRouletteAnimation();
}

// With 80 stored and 25 added the sum is 105: a skin is offered and the bar restarts at 0, the
// extra 5 not carried over. With 70 stored it rests at 95. Without a current level nothing is
// added.
void VictoryScreen::HandleSkinProgress() {
  const CoreLogic::Level* level = _gameController->CurrentLevel();
  const int added = level ? level->Config().AdditiveFreeSkinPercentagePerLevel() : 0;
  int progress = CoreLogic::SaturatingAdd(_gameData->FreeSkinProgress, added);
  if (progress >= 100) {
    const auto& owned = _gameData->SkinsOwned;
    if (_content.lootData) {
      for (const auto& skin : _content.lootData->SkinsVariants) {
        if (std::find(owned.begin(), owned.end(), skin.Type) != owned.end()) continue;
        if (auto* gift = dynamic_cast<SkinGiftScreen*>(Controller().GetScreen(ScreenType::SkinGift))) {
          // The skin is set before the screen is shown, so that it opens with the right one.
          gift->SetSkin(skin);
          Controller().ShowScreen(ScreenType::SkinGift);
        }
        // Stops at the first skin not owned; otherwise each further missing skin would replace it
        // and show the screen again.
        break;
      }
    }
    // A full bar is used up whether or not there was a skin left to give.
    progress = 0;
  }
  _gameData->FreeSkinProgress = progress;
  if (_content.progressBar) _content.progressBar->SetValue(static_cast<float>(progress));
}

void VictoryScreen::CreateRouletteAnimation() {
  // Show can run again for a later race, and an earlier loop left running would drive the same
  // arrow.
  _rouletteAnimation.Kill();
  auto update = [self = Engine::Ref<VictoryScreen>(this)](float angle) {
    if (self) self->UpdateRoulette(angle);
  };
  Engine::SceneObject& owner = GetSceneObject();
  // One loop takes 2 × 2.5 = 5 seconds and ends at 0, where it began, so the arrow does not jump
  // on repeating.
  _rouletteAnimation =
      Engine::Tween::NewSequence(owner)
          .Append(
              Engine::Tween::Float(owner, 0.0f, 180.0f, SWING_SECONDS, update).SetEase(Engine::Ease::Linear))
          .Append(
              Engine::Tween::Float(owner, 180.0f, 0.0f, SWING_SECONDS, update).SetEase(Engine::Ease::Linear))
          .SetLoops(-1);
  // The dial's first tween step comes a frame later; the reward shown and paid must already be this
  // race's, so the arrow is put at its start now.
  UpdateRoulette(0.0f);
}

void VictoryScreen::UpdateRoulette(float angle) {
  if (_content.rouletteArrow)
    _content.rouletteArrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle - 90.0f});
  // Always worked out from the unmultiplied EarnedMoney, so steps do not compound. At 90 degrees
  // the arrow's rotation is 0, the 5x sector, and 120 earned offers 600.
  _moneyCount = Multiplied(_levelData->EarnedMoney, MultiplierAt(angle));
  if (_content.rouletteButtonText) _content.rouletteButtonText->SetText(std::to_string(_moneyCount));
}

void VictoryScreen::OnRVButtonClicked() {
  // Must precede the call below, which pays whatever EarnedMoney holds: 600 on the dial replaces
  // the 120 earned and is not added to it.
  _levelData->EarnedMoney = _moneyCount;
  OnContinueButtonClicked();
}

void VictoryScreen::OnContinueButtonClicked() {
  // Stopped before anything else: after the reward button EarnedMoney is already multiplied, and
  // another step would multiply it again.
  _rouletteAnimation.Kill();
  auto& money = _gameData->Money;
  money.SetValue(CoreLogic::SaturatingAdd(money.Value(), _levelData->EarnedMoney));
  // The cover swallows every touch until it is gone, so this cannot run twice for one race.
  _blackout->Play([self = Engine::Ref<VictoryScreen>(this)] {
    if (self) self->ReturnToMainScreen();
  });
}

void VictoryScreen::ReturnToMainScreen() {
  Controller().HideLastScreen();
  Controller().ShowScreen(ScreenType::Main);
  _gameController->DeloadCurrentLevel();
}

}  // namespace Tolvane::UI::Systems::Screens::Other
