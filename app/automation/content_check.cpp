/*
 * Loads the shop catalogue, the loot and the text tables up front so that bad data throws before
 * play begins. CheckDataFiles compares the catalogue's pictures with the names the sprite library
 * knows, using CheckProductIcons, which takes both as arguments and so can run on made-up data.
 * The first mistake found ends the check.
 */
#include "app/automation/content_check.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/render/sprite_library.h"
#include "content/content_folder.h"
#include "content/shop_data.h"
#include "engine/util/json_reader.h"
#include "game/core/asset_load_error.h"
#include "game/core/game_texts.h"

namespace Tolvane::App {

void CheckProductIcons(const UI::Systems::Screens::Shop::Data::ProductsData& products,
                       const std::vector<std::string>& knownPictures, const std::string& sourceName) {
  const auto check = [&](const std::string& member, const Engine::Sprite& sprite) {
    if (std::find(knownPictures.begin(), knownPictures.end(), sprite.texture) != knownPictures.end()) return;
    // The message names the file, the member and the picture, with a member such as
    // 'Skins[2].TransparentIcon'.
    throw CoreLogic::AssetLoadError(sourceName + ": member '" + member + "': unknown picture " +
                                    Engine::DescribeJson(sprite.texture));
  };
  // The index is that of the list, counted from 0.
  for (std::size_t i = 0; i < products.Skins.size(); ++i) {
    const std::string at = "Skins[" + std::to_string(i) + "].";
    check(at + "Icon", products.Skins[i].Icon);
    check(at + "TransparentIcon", products.Skins[i].TransparentIcon);
  }
  for (std::size_t i = 0; i < products.GrowItems.size(); ++i) {
    const std::string at = "GrowItems[" + std::to_string(i) + "].";
    check(at + "EnabledIcon", products.GrowItems[i].EnabledIcon);
    check(at + "DisabledIcon", products.GrowItems[i].DisabledIcon);
  }
}

void CheckDataFiles() {
  const auto products = Content::ProductsAsset();
  // Called only for the exception a faulty file raises; the result is not needed here.
  Content::LootAsset();
  const SpriteLibrary sprites;
  CheckProductIcons(*products, sprites.Names(), Content::DataFile("products.json").string());
  // Every language, not only the one this run speaks: a table missing a key fails here, at start.
  for (std::string_view code : CoreLogic::GameTexts::LANGUAGES)
    CoreLogic::GameTexts::LoadTable(Content::DataFile("texts") / (std::string(code) + ".json"));
}

}  // namespace Tolvane::App
