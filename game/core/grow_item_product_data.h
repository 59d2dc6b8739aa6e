#pragma once
// One grow-item model on sale: the model, its pictures while owned and not, and its price.
#include "engine/ui/sprite.h"
#include "game/core/grow_item_type.h"

namespace Tolvane::Core {

struct GrowItemProductData {
  GrowItemType Type = GrowItemType::ChikensLeg;
  Engine::Sprite EnabledIcon;
  Engine::Sprite DisabledIcon;
  int Price = 0;
};

}  // namespace Tolvane::Core
