/*
 * Holds one skin on offer and answers two buttons. SetSkin should come before the reward button is
 * pressed, since with no skin set that button only closes the screen. Both buttons close through
 * the controller, which pops the top of its stack.
 */
#include "game/ui/skin_gift_screen.h"

#include <algorithm>

#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/game_data_repository.h"
#include "game/ui/screens_controller.h"

namespace Tolvane::UI {

void SkinGiftScreen::Inject(Engine::Injector& in) {
  BaseScreen::Inject(in);
  in.Field(_gameData);
}

void SkinGiftScreen::OnCreate() {
  BindButton(_content.rvButton.Get(), [this] { OnRVButtonClicked(); });
  BindButton(_content.continueButton.Get(), [this] { OnContinueButtonClicked(); });
}

void SkinGiftScreen::SetSkin(const Core::SkinProductData& skin) {
  // Keeps its own copy, so the caller's object need not outlive the offer.
  _skin = skin;
  if (_content.image) _content.image->SetSprite(skin.TransparentIcon);
}

void SkinGiftScreen::OnRVButtonClicked() {
  if (_skin) {
    auto& owned = _gameData->SkinsOwned;
    // The owned list holds each skin once; the save record would drop a repeat anyway.
    if (std::find(owned.begin(), owned.end(), _skin->Type) == owned.end()) owned.push_back(_skin->Type);
  }
  Controller().HideLastScreen();
}

void SkinGiftScreen::OnContinueButtonClicked() { Controller().HideLastScreen(); }

}  // namespace Tolvane::UI
