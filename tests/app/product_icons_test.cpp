// Every picture the shop, the loot box and the gift show is drawn by the sprite library, each one
// its own, and all of them fit the atlas with the rest of the interface.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/render/sprite_library.h"
#include "content/shop_data.h"

namespace Tolvane::App {
namespace {

std::vector<std::uint8_t> CoverageOf(const SpriteLibrary& sprites, const AtlasSprite& sprite) {
  const AtlasImage& atlas = sprites.Atlas();
  const int x0 = static_cast<int>(sprite.uv.u0 * static_cast<float>(atlas.Width()) + 0.5f);
  const int y0 = static_cast<int>(sprite.uv.v0 * static_cast<float>(atlas.Height()) + 0.5f);
  std::vector<std::uint8_t> texels;
  for (int y = 0; y < static_cast<int>(sprite.height); ++y) {
    for (int x = 0; x < static_cast<int>(sprite.width); ++x) {
      texels.push_back(atlas.Data()[static_cast<std::size_t>(y0 + y) * atlas.Width() + x0 + x]);
    }
  }
  return texels;
}

TEST(ProductIcons, EveryProductHasItsOwnPicturesAndTheyFitTheAtlasWithTheRest) {
  SpriteLibrary sprites;
  std::vector<std::string> names;
  const auto& products = *Content::ProductsAsset();
  for (const auto& skin : products.Skins) {
    names.push_back(skin.Icon.texture);
    names.push_back(skin.TransparentIcon.texture);
  }
  for (const auto& item : products.GrowItems) {
    names.push_back(item.EnabledIcon.texture);
    names.push_back(item.DisabledIcon.texture);
  }
  names.insert(names.end(), {"skin_locked", "dial_0_45", "dial_45_80", "dial_80_100", "dial_100_135",
                             "dial_135_180", "dial_arrow", "icon_video", "icon_question"});
  // The pictures the main screen and the counters use, painted first as at start-up.
  for (const char* name :
       {"rounded", "rounded_small", "circle", "ring", "icon_coin", "icon_key", "icon_key_slot", "icon_gear",
        "icon_star", "icon_cart", "icon_play", "icon_gift", "icon_cross", "icon_arrow_left",
        "icon_arrow_right", "icon_heart", "switch_on", "switch_off"}) {
    ASSERT_NE(sprites.Find(name), nullptr) << name;
  }
  std::set<std::vector<std::uint8_t>> seen;
  for (const std::string& name : names) {
    const AtlasSprite* sprite = sprites.Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    const auto texels = CoverageOf(sprites, *sprite);
    std::size_t inked = 0;
    for (const std::uint8_t t : texels) inked += t > 128 ? 1 : 0;
    // Neither empty nor a solid block: a shape someone can tell apart.
    EXPECT_GT(inked, texels.size() / 20) << name;
    EXPECT_LT(inked, texels.size() * 9 / 10) << name;
    EXPECT_TRUE(seen.insert(texels).second) << name << " looks like another picture";
  }
}

}  // namespace
}  // namespace Tolvane::App
