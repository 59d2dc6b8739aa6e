/*
 * Writes the repository's money into a text, and stays connected to its changes only between
 * enable and disable.
 */
#include "game/ui/money_text.h"

#include <string>

#include "engine/di/injector.h"
#include "engine/ui/text.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::UI {

void MoneyText::Inject(Engine::Injector& in) { in.Field(_dataRepository); }

void MoneyText::OnEnable() {
  _moneyChanged = _dataRepository->Money.Changed.Connect([this] { UpdateText(); });
  // Changes made while disabled did not reach the text, so it may be stale here.
  UpdateText();
}

void MoneyText::OnDisable() { _moneyChanged.Disconnect(); }

void MoneyText::UpdateText() {
  if (_content.moneyText) _content.moneyText->SetText(std::to_string(_dataRepository->Money.Value()));
}

}  // namespace Tolvane::UI
