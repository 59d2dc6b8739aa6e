#include "app/glyph_cache.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/renderer.h"

namespace Tolvane::App {
namespace {

struct GlyphCacheTest : ::testing::Test {
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
  GlyphCache glyphs{DefaultFontPath, DefaultBoldFontPath};
};

// An outline glyph is the plain one grown on every side, placed so that the two line up at the
// same pen position.
TEST_F(GlyphCacheTest, AnOutlineSurroundsThePlainGlyphEvenly) {
  constexpr int Outline = 4;
  for (const char32_t c : {U'H', U'o', U'g', U'T'}) {
    for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
      SCOPED_TRACE(static_cast<int>(c));
      const Glyph plain = *glyphs.Find(c, 76, face);
      const Glyph* found = glyphs.Find(c, 76, face, Outline);
      ASSERT_NE(found, nullptr);
      const Glyph outlined = *found;
      EXPECT_NEAR(outlined.left, plain.left - Outline, 1);
      EXPECT_NEAR(outlined.top, plain.top + Outline, 1);
      EXPECT_NEAR(outlined.region.width, plain.region.width + 2 * Outline, 2);
      EXPECT_NEAR(outlined.region.height, plain.region.height + 2 * Outline, 2);
      EXPECT_EQ(outlined.advance, plain.advance);
      // Asking again gives the cached glyphs, and the plain one is unchanged by the outline.
      EXPECT_EQ(glyphs.Find(c, 76, face, Outline), glyphs.Find(c, 76, face, Outline));
      EXPECT_EQ(glyphs.Find(c, 76, face)->region.width, plain.region.width);
    }
  }
}

}  // namespace
}  // namespace Tolvane::App
