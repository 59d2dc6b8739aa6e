#include "game/units/unit_skin_changer.h"

namespace Tolvane::Units {

void UnitSkinChanger::SetCurrentType(Core::SkinType type) {
  _currentType = type;
  UpdateSkin();
}

void UnitSkinChanger::OnFirstFrame() { UpdateSkin(); }

void UnitSkinChanger::UpdateSkin() {
  // Every listed object is touched, so a type without an entry hides every head and body, and
  // two entries of one type are shown together.
  for (const Config& config : _content.configs) {
    const bool worn = config.Type == _currentType;
    if (config.Head) config.Head->SetActive(worn);
    if (config.Body) config.Body->SetActive(worn);
  }
}

}  // namespace Tolvane::Units
