#include "game/ui/skin_gift_screen.h"

#include "engine/ui/button.h"
#include "game/ui/screens_controller.h"

namespace Tolvane::UI::Systems::Screens::Other {

void SkinGiftScreen::OnCreate() {
  BindButton(_content.continueButton.Get(), [this] { OnContinueButtonClicked(); });
}

void SkinGiftScreen::OnContinueButtonClicked() { Controller().HideLastScreen(); }

}  // namespace Tolvane::UI::Systems::Screens::Other
