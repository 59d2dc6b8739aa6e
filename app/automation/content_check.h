#pragma once
// The content files the front end checks before anything starts, beside the levels: the shop's
// catalogue, the loot box's rewards and every language's texts, read now so a mistake in them
// stops the program at once, and every picture the catalogue names, which must be one the
// interface can draw.
#include <string>
#include <vector>

#include "game/shop/products_data.h"

namespace Tolvane::App {

// Throws CoreLogic::AssetLoadError naming products.json and the member with an unknown picture.
void CheckProductIcons(const UI::Systems::Screens::Shop::Data::ProductsData& products,
                       const std::vector<std::string>& knownPictures, const std::string& sourceName);

// Loads the catalogue and the rewards and checks the catalogue's pictures against the sprites
// the interface draws. Throws CoreLogic::AssetLoadError.
void CheckDataFiles();

}  // namespace Tolvane::App
