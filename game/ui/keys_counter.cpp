/*
 * Paints the first places of the row, as many as the key count, with the held sprite and the rest
 * with the missing one: 2 keys over 3 pictures give held, held, missing.
 */
#include "game/ui/keys_counter.h"

#include "engine/di/injector.h"
#include "engine/ui/image.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::UI {

void KeysCounter::Inject(Engine::Injector& in) { in.Field(_dataRepository); }

void KeysCounter::OnEnable() {
  _keysChanged = _dataRepository->Keys.Changed.Connect([this] { UpdateUI(); });
  // Changes made while disabled were not heard, so the row is painted once here.
  UpdateUI();
}

void KeysCounter::OnDisable() { _keysChanged.Disconnect(); }

void KeysCounter::UpdateUI() {
  const int keys = _dataRepository->Keys.Value();
  for (std::size_t i = 0; i < _content.keysImages.size(); ++i) {
    if (Engine::Image* image = _content.keysImages[i].Get()) {
      image->SetSprite(static_cast<int>(i) < keys ? _content.enabledKeySprite : _content.disabledKeySprite);
    }
  }
}

}  // namespace Tolvane::UI
