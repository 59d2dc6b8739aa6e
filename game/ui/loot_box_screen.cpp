#include "game/ui/loot_box_screen.h"

#include "engine/ui/button.h"
#include "game/ui/screens_controller.h"

namespace Tolvane::UI::Systems::Screens::LootBox {

void LootBoxScreen::OnCreate() {
  BindButton(_content.continueButton.Get(), [this] { OnContinueButtonClicked(); });
}

void LootBoxScreen::OnContinueButtonClicked() { Controller().HideLastScreen(); }

}  // namespace Tolvane::UI::Systems::Screens::LootBox
