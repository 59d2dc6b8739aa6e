/*
 * Runs a loot box from its keys to its rewards. Show covers the slots and draws a skin; a tap on a
 * covered slot then gives a reward, spends a key and lifts the cover. The drawn skin waits in
 * _skinToDrop and is given only once _isRVWatched is set; before that, and after it is used up,
 * slots pay money. The key count decides whether the keys or the reward button is on show.
 */
#include "game/ui/loot_box_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/core/game_texts.h"
#include "game/core/saturating_add.h"
#include "game/ui/loot_box_slot.h"
#include "game/ui/loot_data.h"
#include "game/ui/screens_controller.h"

namespace Tolvane::UI {

void LootBoxScreen::Inject(Engine::Injector& in) {
  BaseScreen::Inject(in);
  in.OptionalField(_texts);
  in.Field(_gameData);
}

void LootBoxScreen::OnCreate() {
  BindButton(_content.continueButton.Get(), [this] { OnContinueButtonClicked(); });
  BindButton(_content.rvButton.Get(), [this] { OnRVButtonClicked(); });
  for (const auto& slot : _content.slots) {
    if (slot) _slotClicks.push_back(slot->Clicked.Connect([this](LootBoxSlot& s) { OnSlotClicked(s); }));
  }
}

void LootBoxScreen::Show() {
  BaseScreen::Show();
  for (const auto& slot : _content.slots) {
    if (!slot) continue;
    slot->SetOverlayShowed(true);
    slot->SetBigImageShowed(false);
  }
  UpdateKeysAndRvButton();
  // Drawn against the skins owned at this moment, so one gained since the last showing cannot come
  // up again.
  _skinToDrop = GetSkinToDrop();
}

void LootBoxScreen::OnContinueButtonClicked() { Controller().HideLastScreen(); }

void LootBoxScreen::OnRVButtonClicked() {
  // The count is set, not added to, so it lands on MAX_KEYS whatever was held before.
  _gameData->Keys.SetValue(Core::GameDataRepository::MAX_KEYS);
  _isRVWatched = true;
  UpdateKeysAndRvButton();
}

void LootBoxScreen::OnSlotClicked(LootBoxSlot& slot) {
  // An open slot has already paid; without this check a second tap would spend another key and pay
  // again.
  if (!slot.OverlayShowed()) return;
  if (_gameData->Keys.Value() <= 0) {
    PlayRVButtonAnimation();
    return;
  }
  if (_isRVWatched && _skinToDrop) {
    GiveSkin(slot);
  } else {
    GiveMoney(slot);
  }
  _gameData->Keys.SetValue(_gameData->Keys.Value() - 1);
  slot.SetOverlayShowed(false);
  if (Feedback()) Feedback()->Play(Core::SoundType::LootSlotOpened);
  UpdateKeysAndRvButton();
  // With the last slot open, keys have no more use. This hides whichever of the two
  // UpdateKeysAndRvButton has just shown, so it must come after that call, and after the cover is
  // lifted, or the last slot would still count as closed.
  if (!AnySlotClosed()) {
    if (_content.rvButton) _content.rvButton->GetSceneObject().SetActive(false);
    if (_content.keysContainer) _content.keysContainer->SetActive(false);
  }
}

void LootBoxScreen::GiveSkin(LootBoxSlot& slot) {
  auto& owned = _gameData->SkinsOwned;
  if (std::find(owned.begin(), owned.end(), _skinToDrop->Type) == owned.end())
    owned.push_back(_skinToDrop->Type);
  slot.SetBigImage(_skinToDrop->Icon);
  slot.SetBigImageShowed(true);
  slot.SetText(Core::GameTexts::Get(_texts, "loot_new_skin"));
  _skinToDrop.reset();  // one skin a box
}

void LootBoxScreen::GiveMoney(LootBoxSlot& slot) {
  // A loaded LootData always has an amount; a box made without one pays nothing rather than failing.
  int reward = 0;
  if (_content.data && !_content.data->MoneyRewards.empty()) {
    const auto& rewards = _content.data->MoneyRewards;
    // With 3 amounts the call is Range(0, 3), and the index is valid only because the upper end is
    // left out.
    reward =
        rewards[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(rewards.size())))];
  }
  slot.SetImage(_content.moneySprite);
  slot.SetText(std::to_string(reward));
  auto& money = _gameData->Money;
  // The add saturates because a plain int sum past the maximum would be undefined behaviour.
  money.SetValue(Core::SaturatingAdd(money.Value(), reward));
}

void LootBoxScreen::UpdateKeysAndRvButton() {
  const int keys = _gameData->Keys.Value();
  if (_content.rvButton) _content.rvButton->GetSceneObject().SetActive(keys == 0);
  if (_content.keysContainer) _content.keysContainer->SetActive(keys > 0);
}

// Gathers pointers to the skins not yet owned and copies only the chosen one, so the result does
// not depend on the loot data staying alive. Gives nothing when there is no data or the player
// owns every skin in it.
std::optional<Core::SkinProductData> LootBoxScreen::GetSkinToDrop() {
  if (!_content.data) return std::nullopt;
  const auto& owned = _gameData->SkinsOwned;
  std::vector<const Core::SkinProductData*> missing;
  for (const auto& skin : _content.data->SkinsVariants) {
    if (std::find(owned.begin(), owned.end(), skin.Type) == owned.end()) missing.push_back(&skin);
  }
  if (missing.empty()) return std::nullopt;
  return *missing[static_cast<std::size_t>(
      GetWorld().GetRandom().Range(0, static_cast<int>(missing.size())))];
}

bool LootBoxScreen::AnySlotClosed() const {
  return std::any_of(_content.slots.begin(), _content.slots.end(),
                     [](const Engine::Ref<LootBoxSlot>& slot) { return slot && slot->OverlayShowed(); });
}

void LootBoxScreen::PlayRVButtonAnimation() {
  if (!_content.rvButton) return;
  // A pulse still running ends at once, back at scale 1, before the next starts.
  _rvButtonAnimation.Kill(true);
  Engine::Transform& button = _content.rvButton->GetSceneObject().GetTransform();
  // Two halves of 0.15 seconds, from 1 up to 1.5 and back to 1, make a pulse of 0.3 seconds.
  _rvButtonAnimation =
      Engine::Tween::NewSequence(_content.rvButton->GetSceneObject())
          .Append(
              Engine::Tween::ScaleTo(button, PULSE_SCALE, PULSE_HALF_SECONDS).SetEase(Engine::Ease::Linear))
          .Append(Engine::Tween::ScaleTo(button, 1.0f, PULSE_HALF_SECONDS).SetEase(Engine::Ease::Linear));
}

}  // namespace Tolvane::UI
