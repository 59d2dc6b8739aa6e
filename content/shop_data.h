#pragma once
// The shop's catalogue and the loot box's rewards, read once from content/data/ and shared by the
// game and shop scenes.
#include <memory>

#include "game/core/products_data.h"
#include "game/ui/loot_data.h"

namespace Tolvane::Content {

std::shared_ptr<const Core::ProductsData> ProductsAsset();
std::shared_ptr<const UI::LootData> LootAsset();

}  // namespace Tolvane::Content
