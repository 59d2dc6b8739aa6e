/*
 * Inject must fill _repository before OnFirstFrame reads the saved type from it; without a
 * modelChanger nothing happens.
 */
#include "game/shop/change_grow_item_model_on_start.h"

namespace Tolvane::Systems::SkinChanger {

void ChangeGrowItemModelOnStart::Inject(Engine::Injector& injector) { injector.Field(_repository); }

void ChangeGrowItemModelOnStart::OnFirstFrame() {
  if (_content.modelChanger) _content.modelChanger->SetType(_repository->GrowItemSkinType);
}

}  // namespace Tolvane::Systems::SkinChanger
