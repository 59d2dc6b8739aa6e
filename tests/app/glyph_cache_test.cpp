#include "app/render/glyph_cache.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/render/renderer.h"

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

bool SameInk(const Glyph& a, const Glyph& b) {
  return a.region.x == b.region.x && a.region.y == b.region.y && a.advance == b.advance;
}

// Names as players type them: each character comes from a fallback font, not as the '?' glyph,
// and CJK characters are full width. Bold asks work too (fallbacks have one weight).
TEST_F(GlyphCacheTest, CharactersTheMainFontLacksComeFromTheFallbacks) {
  for (const std::string& path : DefaultFallbackFontPaths) {
    if (!std::filesystem::exists(path))
      GTEST_SKIP() << path << " is not installed (tools/install_deps.sh installs it)";
  }
  constexpr int Size = 48;
  struct Case {
    char32_t c;
    bool fullWidth;
  };
  const Case cases[] = {{U'名', true}, {U'前', true}, {U'あ', true}, {U'カ', true},
                        {U'한', true}, {U'글', true}, {U'न', false}, {U'ก', false}};
  for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
    const Glyph question = *glyphs.Find(U'?', Size, face);
    for (const Case& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.c));
      const Glyph* glyph = glyphs.Find(c.c, Size, face);
      ASSERT_NE(glyph, nullptr);
      EXPECT_FALSE(SameInk(*glyph, question));
      EXPECT_GT(glyph->region.width, Size / 6);
      if (c.fullWidth) {
        EXPECT_GE(glyph->advance, Size * 9 / 10);
      }
      // The outline of a fallback glyph surrounds it like a main-font one's.
      const Glyph* outlined = glyphs.Find(c.c, Size, face, 3);
      ASSERT_NE(outlined, nullptr);
      EXPECT_NEAR(outlined->region.width, glyph->region.width + 6, 2);
    }
  }
  EXPECT_EQ(glyphs.OpenFallbackCount(), static_cast<int>(DefaultFallbackFontPaths.size()));
}

// The fallback costs nothing until a character needs it.
TEST_F(GlyphCacheTest, TextTheMainFontCoversNeverOpensAFallback) {
  for (const char32_t c : std::u32string_view(U"Ana Zoë Łukasz Ørjan Ξένια Дмитрий")) glyphs.Find(c, 40);
  EXPECT_EQ(glyphs.OpenFallbackCount(), 0);
}

// Without the fallback package (or with a broken chain) names still draw: missing characters are
// the '?' glyph, and a font that is not there is looked for once, not for every character.
TEST_F(GlyphCacheTest, MissingFallbacksLeaveQuestionMarks) {
  GlyphCache bare{DefaultFontPath, DefaultBoldFontPath, {"/nonexistent/fallback.ttf", DefaultFontPath}};
  const Glyph question = *bare.Find(U'?', 40);
  for (const char32_t c : {U'名', U'한', U'\U0010FFFD'}) {
    const Glyph* glyph = bare.Find(c, 40);
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(SameInk(*glyph, question)) << static_cast<int>(c);
  }
  EXPECT_EQ(bare.OpenFallbackCount(), 1);  // the second entry, which has no CJK either
  // A character that no font in the chain has is '?' with the real fallback too.
  EXPECT_TRUE(SameInk(*glyphs.Find(U'\U0010FFFD', 40), *glyphs.Find(U'?', 40)));
}

// A fallback that turns up later (the browser fetches them after the game starts) is found once
// asked to look again, and characters drawn as '?' meanwhile are drawn from it.
TEST_F(GlyphCacheTest, AFallbackThatArrivesLaterReplacesTheQuestionMarks) {
  const std::string& cjk = DefaultFallbackFontPaths.front();
  if (!std::filesystem::exists(cjk)) GTEST_SKIP() << cjk << " is not installed";
  const std::filesystem::path later = std::filesystem::temp_directory_path() /
                                      ("tolvane-late-fallback-" + std::to_string(::getpid()) + ".ttf");
  std::filesystem::remove(later);
  GlyphCache cache{DefaultFontPath, DefaultBoldFontPath, {later.string()}};
  const Glyph question = *cache.Find(U'?', 40);
  EXPECT_TRUE(SameInk(*cache.Find(U'名', 40), question));

  std::filesystem::copy_file(cjk, later);
  EXPECT_TRUE(SameInk(*cache.Find(U'名', 40), question));  // not looked for again by itself
  cache.RetryMissingFallbacks();
  EXPECT_FALSE(SameInk(*cache.Find(U'名', 40), *cache.Find(U'?', 40)));
  EXPECT_EQ(cache.OpenFallbackCount(), 1);
  std::filesystem::remove(later);
}

}  // namespace
}  // namespace Tolvane::App
