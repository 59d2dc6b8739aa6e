// The page shapes names as the desktop does: the same glyphs from the same fonts.
#include "app/render/text_shaper.h"

#include <gtest/gtest.h>

#include "app/render/renderer.h"
#include "tests/app/shaped_names.h"

namespace Tolvane::App {
namespace {

TEST(WebTextShaper, NamesShapeToTheDesktopsGlyphs) {
  GlyphCache glyphs{DefaultFontPath, DefaultBoldFontPath};
  const std::unique_ptr<TextShaper> shaper = MakeTextShaper(glyphs);
  ASSERT_NE(shaper, nullptr);
  for (const TestNames::ShapedName& name : TestNames::Names()) {
    SCOPED_TRACE(name.script);
    EXPECT_EQ(TestNames::ShapeBold(*shaper, name.text), name.glyphs);
  }
}

// The glyphs come out of stb_truetype by index with ink, where the old character-by-character
// drawing had none to give.
TEST(WebTextShaper, ShapedGlyphsHaveInk) {
  GlyphCache glyphs{DefaultFontPath, DefaultBoldFontPath};
  const std::unique_ptr<TextShaper> shaper = MakeTextShaper(glyphs);
  for (const TestNames::ShapedName& name : TestNames::Names()) {
    SCOPED_TRACE(name.script);
    const auto [slot, index] = TestNames::ShapeBold(*shaper, name.text).front();
    FontFile* font = glyphs.FontAt(slot);
    ASSERT_NE(font, nullptr);
    const GlyphInk ink = font->RenderGlyph(index, 46, 0, false);
    EXPECT_GT(ink.width, 0);
    EXPECT_GT(ink.advance, 0);
    // Outlined too, and an index past the font's glyphs is blank rather than a read outside it.
    EXPECT_GT(font->RenderGlyph(index, 46, 2, false).width, ink.width);
    EXPECT_TRUE(font->RenderGlyph(0xFFFFFF, 46, 0, false).coverage.empty());
  }
}

}  // namespace
}  // namespace Tolvane::App
