#include "app/render/atlas_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/render/sprite_library.h"

namespace Tolvane::App {
namespace {

// Uploads send only written rows; each region's band includes the empty row above and below it,
// so the texture is cleared wherever filtering at a region's edge can reach, even where nothing
// was ever sent before.
TEST(AtlasImage, UploadsCoverWrittenRegionsAndTheirEmptyBorder) {
  AtlasImage atlas(64, 64, 1);
  EXPECT_FALSE(atlas.IsDirty());  // a new atlas has nothing to send
  const std::vector<std::uint8_t> ink(10 * 6, 255);

  const AtlasRegion first = *atlas.Allocate(10, 6);
  EXPECT_EQ(first.y, 1);  // the top row is the first region's empty border
  atlas.Write(first, ink.data(), 10);
  EXPECT_EQ(atlas.DirtyBeginRow(), 0);
  EXPECT_EQ(atlas.DirtyEndRow(), first.y + first.height + 1);
  atlas.ClearDirty();

  // A taller region opens a new shelf below; its band starts at the gap between the shelves.
  const std::vector<std::uint8_t> tall(10 * 20, 255);
  const AtlasRegion second = *atlas.Allocate(10, 20);
  EXPECT_EQ(second.y, first.y + first.height + 1);
  atlas.Write(second, tall.data(), 10);
  EXPECT_EQ(atlas.DirtyBeginRow(), second.y - 1);
  EXPECT_EQ(atlas.DirtyEndRow(), second.y + second.height + 1);
  EXPECT_EQ(atlas.UsedRows(), second.y + second.height + 1);

  // Reset clears what was used and sends nothing until something is written again.
  atlas.Reset();
  EXPECT_FALSE(atlas.IsDirty());
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(*atlas.Pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(atlas.Allocate(10, 6)->y, 1);
}

// The last row of the atlas has no border below it to send.
TEST(AtlasImage, TheBandStopsAtTheAtlasEdge) {
  AtlasImage atlas(16, 16, 1);
  const std::vector<std::uint8_t> ink(14 * 14, 255);
  const AtlasRegion region = *atlas.Allocate(14, 14);
  atlas.Write(region, ink.data(), 14);
  EXPECT_EQ(atlas.DirtyBeginRow(), 0);
  EXPECT_EQ(atlas.DirtyEndRow(), 16);
  EXPECT_FALSE(atlas.Allocate(1, 1).has_value());
}

// Filling whole blocks far from the edge gives the same bytes as asking the distance for every
// texel: shapes large and small, thin ones, corners, and patches that end in a part block.
TEST(SpriteLibrary, CoverageFilledByBlocksMatchesTexelByTexel) {
  struct Case {
    const char* name;
    int width, height;
    SpriteLibrary::Distance distance;
  };
  auto circle = [](float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
  };
  const std::vector<Case> cases{
      {"disc", 128, 128, circle(64.0f, 64.0f, 50.0f)},
      {"disc off the middle, part blocks", 61, 61, circle(20.3f, 40.7f, 17.2f)},
      {"wide patch, part blocks below", 100, 37, circle(50.0f, 30.0f, 24.0f)},
      {"thin ring", 96, 96,
       [](float x, float y) { return std::fabs(std::hypot(x - 48.0f, y - 48.0f) - 30.0f) - 0.6f; }},
      {"square", 64, 64,
       [](float x, float y) { return std::max(std::fabs(x - 32.0f), std::fabs(y - 32.0f)) - 20.0f; }},
      {"hole", 128, 128, [](float x, float y) { return 40.0f - std::hypot(x - 64.0f, y - 64.0f); }},
      {"all inside", 32, 32, [](float, float) { return -100.0f; }},
      {"all outside", 32, 32, [](float, float) { return 100.0f; }},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> byBlocks = SpriteLibrary::Coverage(c.width, c.height, c.distance, true);
    EXPECT_EQ(byBlocks, SpriteLibrary::Coverage(c.width, c.height, c.distance, false)) << c.name;
    EXPECT_EQ(byBlocks.size(), static_cast<std::size_t>(c.width) * c.height) << c.name;
  }
}

// Every picture of the library comes out the same whether painted by blocks or texel by texel:
// a shape marked steady that is not would show here.
TEST(SpriteLibrary, EveryPicturePaintedByBlocksMatchesTexelByTexel) {
  SpriteLibrary byBlocks;
  SpriteLibrary byTexels(SpriteLibrary::Painting::TexelByTexel);
  const std::vector<std::string> names = byBlocks.Names();
  ASSERT_GT(names.size(), 40u);
  for (const std::string& name : names) {
    ASSERT_NE(byBlocks.Find(name), nullptr) << name;
    ASSERT_NE(byTexels.Find(name), nullptr) << name;
  }
  const AtlasImage& a = byBlocks.Atlas();
  const AtlasImage& b = byTexels.Atlas();
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  const std::size_t texels = static_cast<std::size_t>(a.Width()) * a.Height();
  EXPECT_TRUE(std::equal(a.Data(), a.Data() + texels, b.Data()));
  // The check above would pass on two empty atlases.
  EXPECT_GT(std::count(a.Data(), a.Data() + texels, std::uint8_t{255}), 100000);
}

// Pictures are painted when first asked for, once, each in its own place in the atlas.
TEST(SpriteLibrary, PaintsEachPictureWhenFirstAskedFor) {
  SpriteLibrary sprites;
  EXPECT_TRUE(sprites.IsPainted("white"));
  EXPECT_FALSE(sprites.IsPainted("icon_gear"));
  const int usedAtStart = sprites.Atlas().UsedRows();
  EXPECT_LT(usedAtStart, 16);

  const AtlasSprite* gear = sprites.Find("icon_gear");
  ASSERT_NE(gear, nullptr);
  EXPECT_TRUE(sprites.IsPainted("icon_gear"));
  EXPECT_EQ(sprites.Find("icon_gear"), gear);
  EXPECT_FLOAT_EQ(gear->width, 128.0f);
  EXPECT_EQ(sprites.Find("no such picture"), nullptr);

  // The gear has ink in its middle ring and none in its hole or its corners.
  const AtlasImage& atlas = sprites.Atlas();
  const int x0 = static_cast<int>(gear->uv.u0 * static_cast<float>(atlas.Width()));
  const int y0 = static_cast<int>(gear->uv.v0 * static_cast<float>(atlas.Height()));
  auto coverage = [&](int x, int y) {
    return atlas.Data()[static_cast<std::size_t>(y0 + y) * atlas.Width() + x0 + x];
  };
  EXPECT_EQ(coverage(64, 64), 0);
  EXPECT_EQ(coverage(2, 2), 0);
  EXPECT_EQ(coverage(64, 64 - 30), 255);

  const AtlasSprite* star = sprites.Find("icon_star");
  ASSERT_NE(star, nullptr);
  const bool apart = star->uv.u0 >= gear->uv.u1 || star->uv.v0 >= gear->uv.v1;
  EXPECT_TRUE(apart);
}

}  // namespace
}  // namespace Tolvane::App
