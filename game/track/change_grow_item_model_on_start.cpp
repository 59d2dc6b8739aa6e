/*
 * Hands the injected repository's item skin to the model changer, so injection has to come before
 * the first frame.
 */
#include "game/track/change_grow_item_model_on_start.h"

namespace Tolvane::Track {

void ChangeGrowItemModelOnStart::Inject(Engine::Injector& injector) { injector.Field(_repository); }

void ChangeGrowItemModelOnStart::OnFirstFrame() {
  if (_content.modelChanger) _content.modelChanger->SetType(_repository->GrowItemSkinType);
}

}  // namespace Tolvane::Track
