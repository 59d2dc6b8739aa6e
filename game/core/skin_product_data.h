#pragma once
// One skin on sale: what it is, its pictures and its price. Loaded with the rest of the catalogue
// (ProductsData) and read by the shop, the loot box, the victory screen and the skin gift.
#include "engine/ui/sprite.h"
#include "game/core/skin_type.h"

namespace Tolvane::Core {

struct SkinProductData {
  SkinType Type = SkinType::Normal;
  // Shown in the shop once owned, and in a loot box slot that gives it.
  Engine::Sprite Icon;
  // Shown on the skin gift screen, without the slot's backing.
  Engine::Sprite TransparentIcon;
  int Price = 0;
};

}  // namespace Tolvane::Core
