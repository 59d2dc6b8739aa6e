/*
 * Each enable reads the saved skin type afresh; without a repository or a skin changer nothing
 * happens.
 */
#include "game/units/wear_saved_skin.h"

namespace Tolvane::Units {

void WearSavedSkin::Inject(Engine::Injector& injector) { injector.Field(_repository); }

void WearSavedSkin::OnEnable() {
  if (_content.skinChanger && _repository) _content.skinChanger->SetCurrentType(_repository->UnitSkinType);
}

}  // namespace Tolvane::Units
