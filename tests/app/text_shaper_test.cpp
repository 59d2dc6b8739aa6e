#include "app/render/text_shaper.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/render/renderer.h"
#include "tests/app/shaped_names.h"
#include "app/render/sprite_library.h"
#include "app/render/text_painter.h"
#include "app/render/ui_batch.h"
#include "app/render/ui_painter.h"
#include "app/interface/utf8.h"

namespace Tolvane::App {
namespace {

using Sequence = std::vector<std::pair<int, std::uint32_t>>;  // font slot, glyph index

struct TextShaperTest : ::testing::Test {
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  Sequence Shaped(std::string_view text, FontFace face = FontFace::Bold) {
    ShapedLine line;
    shaper->Shape(text, PixelSize, face, line);
    Sequence out;
    for (const ShapedGlyph& g : line.glyphs) out.emplace_back(g.slot, g.index);
    return out;
  }

  // What HarfBuzz itself makes of the text in one font, its direction and script guessed.
  Sequence HarfBuzz(std::string_view text, int slot) {
    const std::string_view bytes = glyphs.FontAt(slot)->Bytes();
    hb_blob_t* blob =
        hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned length = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &length);
    Sequence out;
    for (unsigned i = 0; i < length; ++i) out.emplace_back(slot, info[i].codepoint);
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return out;
  }

  static constexpr int PixelSize = 46;
  GlyphCache glyphs{DefaultFontPath, DefaultBoldFontPath};
  std::unique_ptr<TextShaper> shaper = MakeTextShaper(glyphs);
};

struct Name {
  const char* script;
  const char* text;
  bool rightToLeft = false;
};
// Names as long as the name field takes (16 visible characters) or close to it.
const std::vector<Name> Names = {
    {"Arabic", "مريم عبد الرحمن", true},
    {"Hebrew", "אביגיל בן דוד", true},
    {"Devanagari", "अक्षिता श्रीवास्तव"},
    {"Bengali", "সুস্মিতা চক্রবর্তী"},
    {"Thai", "สมศักดิ์ ศรีสุข"},
    {"Tamil", "கார்த்திகேயன்"},
    {"Korean", "남궁민수김서연"},
    {"Chinese", "欧阳明月与张小龙"},
};

// Each name is shaped as HarfBuzz shapes it in the font that has its script: letters joined and
// reordered, right-to-left names in visual order, nothing split between fonts.
TEST_F(TextShaperTest, NamesInEveryScriptShapeAsHarfBuzzShapesThem) {
  for (const Name& name : Names) {
    SCOPED_TRACE(name.script);
    // Spaces come from the interface's font, the words from the script's: shaped a word at a time.
    const std::string_view text = name.text;
    Sequence expected;
    std::vector<std::string_view> words;
    for (std::size_t begin = 0; begin < text.size();) {
      std::size_t end = std::min(text.find(' ', begin), text.size());
      words.push_back(text.substr(begin, end - begin));
      begin = end + 1;
    }
    const bool rightToLeft = name.rightToLeft;
    if (rightToLeft) std::reverse(words.begin(), words.end());
    for (std::size_t w = 0; w < words.size(); ++w) {
      char32_t first = 0;
      Engine::Utf8::SequenceLength(words[w], 0, &first);
      const int slot = glyphs.FontSlotFor(first, FontFace::Bold);
      ASSERT_GE(slot, 0) << "no font installed for it";
      if (w > 0) expected.push_back(Shaped(" ")[0]);
      const Sequence word = HarfBuzz(words[w], slot);
      expected.insert(expected.end(), word.begin(), word.end());
    }
    EXPECT_EQ(Shaped(text), expected);
  }
}

// The faults shaping is there to fix, told in glyphs: Arabic letters take their joining forms
// and run right to left, the Devanagari i-sign stands before its consonant.
TEST_F(TextShaperTest, ArabicJoinsRightToLeftAndTheISignGoesFirst) {
  const int arabic = glyphs.FontSlotFor(U'\u0645', FontFace::Bold);
  hb_font_t* font = nullptr;
  {
    const std::string_view bytes = glyphs.FontAt(arabic)->Bytes();
    hb_blob_t* blob =
        hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    font = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  auto nominal = [&](char32_t c) {
    hb_codepoint_t g = 0;
    hb_font_get_nominal_glyph(font, c, &g);
    return g;
  };
  // مم: the right one (first typed) is the initial form, the left one the final form.
  const Sequence meem = Shaped("\u0645\u0645");
  ASSERT_EQ(meem.size(), 2u);
  EXPECT_NE(meem[0].second, nominal(U'\u0645'));
  EXPECT_NE(meem[1].second, nominal(U'\u0645'));
  EXPECT_NE(meem[0].second, meem[1].second);
  // Left to right on screen: "Ana", a space, then مر reversed.
  const Sequence mixed = Shaped("Ana \u0645\u0631");
  ASSERT_EQ(mixed.size(), 6u);
  EXPECT_EQ(mixed[4].first, arabic);
  EXPECT_EQ(mixed[5].first, arabic);
  EXPECT_NE(mixed[4].second, nominal(U'\u0645')) << "ر on the left";
  hb_font_destroy(font);

  const int devanagari = glyphs.FontSlotFor(U'\u0915', FontFace::Bold);
  const Sequence ki = Shaped("\u0915\u093F");
  ASSERT_EQ(ki.size(), 2u);
  EXPECT_EQ(ki[0].first, devanagari);
  EXPECT_EQ(ki[0].second, Shaped("\u093F")[0].second) << "the i-sign comes first";
}

// A character no font has is one '?' per visible character: an emoji family joined by ZWJ (five
// code points) is one.
TEST_F(TextShaperTest, AnEmojiSequenceNoFontHasIsOneQuestionMark) {
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  if (glyphs.FontSlotFor(U'\U0001F468', FontFace::Bold) >= 0) GTEST_SKIP() << "an emoji font is installed";
  const Sequence question = Shaped("?");
  ASSERT_EQ(question.size(), 1u);
  EXPECT_EQ(Shaped("a" + family + "b"), (Sequence{Shaped("a")[0], question[0], Shaped("b")[0]}));
}

// The caret after the whole text stands where the text ends: at the right of a name that reads
// left to right, at the left of one that reads right to left; at its start before it.
TEST_F(TextShaperTest, TheCaretFollowsTheDirectionOfTheName) {
  TextPainter painter(glyphs);
  TextStyle style;
  style.horizontal = HorizontalAlign::Left;
  style.wrap = false;
  const PixelRect rect{100.0f, 0.0f, 600.0f, 64.0f};
  for (const bool rightToLeft : {false, true}) {
    const std::string name = rightToLeft ? "مريم" : "Mira";
    SCOPED_TRACE(name);
    const float width = painter.MeasureWidth(name, style.size, style.face);
    ASSERT_GT(width, 10.0f);
    EXPECT_NEAR(painter.CaretAt(name, name.size(), rect, style).x, rightToLeft ? 100.0f : 100.0f + width, 0.5f);
    EXPECT_NEAR(painter.CaretAt(name, 0, rect, style).x, rightToLeft ? 100.0f + width : 100.0f, 0.5f);
  }
}


// The browser swaps the regular face in once its file has arrived: the shaper then shapes with
// the new file, not with the freed bytes of the old one.
TEST_F(TextShaperTest, AReplacedFaceIsShapedFromItsNewFile) {
  const std::string text = "Ana \u0645\u0631";
  ASSERT_FALSE(Shaped(text, FontFace::Regular).empty());
  ASSERT_TRUE(glyphs.ReplaceFace(FontFace::Regular, "/usr/share/fonts/truetype/freefont/FreeSans.ttf"));
  const std::unique_ptr<TextShaper> fresh = MakeTextShaper(glyphs);
  ShapedLine expected;
  fresh->Shape(text, PixelSize, FontFace::Regular, expected);
  Sequence want;
  for (const ShapedGlyph& g : expected.glyphs) want.emplace_back(g.slot, g.index);
  EXPECT_EQ(Shaped(text, FontFace::Regular), want);
}

// The glyphs the browser build is held to as well (tests/web/text_shaper_test.cpp).
TEST_F(TextShaperTest, NamesShapeToTheGlyphsBothBuildsAgreeOn) {
  for (const TestNames::ShapedName& name : TestNames::Names()) {
    SCOPED_TRACE(name.script);
    EXPECT_EQ(TestNames::ShapeBold(*shaper, name.text), name.glyphs);
  }
}

// A line drawn from hand-made glyphs: "ab" left to right, then a two-letter ligature of a
// right-to-left run (bytes 2 to 6) and one more right-to-left letter (bytes 6 to 8) to its left.
// On screen: a b [letter at 6] [ligature at 2].
TEST(ShapedCaret, StandsAtTheFarEdgeOfTheCharacterBeforeIt) {
  ShapedLine line;
  line.glyphs = {{0, 1, 0.0f, 0.0f, 10.0f, 0, false},
                 {0, 2, 10.0f, 0.0f, 10.0f, 1, false},
                 {0, 3, 20.0f, 0.0f, 10.0f, 6, true},
                 {0, 4, 30.0f, 0.0f, 20.0f, 2, true}};
  line.width = 50.0f;
  struct Case {
    std::size_t offset;
    float x;
  };
  for (const Case c : {Case{0, 0.0f}, Case{1, 10.0f}, Case{2, 20.0f}, Case{4, 40.0f}, Case{6, 30.0f},
                       Case{8, 20.0f}, Case{99, 20.0f}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_FLOAT_EQ(CaretX(line, c.offset, 8), c.x);
  }
  EXPECT_FLOAT_EQ(CaretX(ShapedLine{}, 0, 0), 0.0f);
}

// In the name field, mixed lines: Arabic inside a Latin name and Latin inside an Arabic one. The
// caret stands after the letter typed last, wherever the bidirectional order drew it.
TEST_F(TextShaperTest, TheCaretFindsTheLetterBeforeItInMixedLines) {
  TextPainter painter(glyphs);
  TextStyle style;
  style.horizontal = HorizontalAlign::Left;
  style.wrap = false;
  const PixelRect rect{0.0f, 0.0f, 800.0f, 64.0f};
  const float scale = style.size / static_cast<float>(GlyphCache::PixelSizeFor(style.size));
  // Pen positions of the shaped line, left to right, in screen pixels.
  auto edges = [&](const std::string& text) {
    ShapedLine line;
    shaper->Shape(text, GlyphCache::PixelSizeFor(style.size), style.face, line);
    std::vector<float> x{0.0f};
    for (const ShapedGlyph& g : line.glyphs) x.push_back(x.back() + g.advance * scale);
    return x;
  };
  struct Case {
    std::size_t offset;
    std::size_t edge;  // the pen position, counted in glyphs from the left
  };
  // "Ana مر" reads left to right and shows A n a ␣ ر م: after the space the caret is at the
  // space's right; after م (typed first, drawn rightmost) at م's left; after ر at ر's left.
  const std::string latinFirst = "Ana مر";
  const std::vector<float> latinEdges = edges(latinFirst);
  ASSERT_EQ(latinEdges.size(), 7u);
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{4, 4}, Case{6, 5}, Case{8, 4}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_NEAR(painter.CaretAt(latinFirst, c.offset, rect, style).x, latinEdges[c.edge], 0.5f);
  }
  // "مر Ana" reads right to left and shows A n a ␣ ر م: before anything at م's right, after the
  // space at the space's left, inside "Ana" as in any Latin word.
  const std::string arabicFirst = "مر Ana";
  const std::vector<float> arabicEdges = edges(arabicFirst);
  ASSERT_EQ(arabicEdges.size(), 7u);
  for (const Case c : {Case{0, 6}, Case{2, 5}, Case{4, 4}, Case{5, 3}, Case{6, 1}, Case{8, 3}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_NEAR(painter.CaretAt(arabicFirst, c.offset, rect, style).x, arabicEdges[c.edge], 0.5f);
  }
}
}  // namespace
}  // namespace Tolvane::App

namespace Tolvane::App {
namespace {

// A name tag's name shrinks to the width the font really gives it: wide letters and scripts the
// tag's length estimate gets wrong stay on their plate (the tag's name space at 1080 px wide).
TEST_F(TextShaperTest, AShrinkingTextStaysInsideItsRectangle) {
  SpriteLibrary sprites;
  TextPainter painter(glyphs);
  UiPainter ui(sprites, painter);
  std::vector<std::string> texts{"WWWWWWWWWWWWWWWW", "김민준 이서연 박지호"};
  for (const Name& name : Names) texts.emplace_back(name.text);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Engine::UIDrawItem item;
    item.kind = Engine::UIDrawKind::Text;
    item.screenRect = {100.0f, 100.0f, 268.0f, 64.0f};
    item.text = text;
    item.fontSize = 46.0f;
    item.bold = true;
    item.shrinkToFit = true;
    UiBatch batch;
    ui.PaintText(item, batch);
    ASSERT_FALSE(batch.Vertices().empty());
    for (const UiVertex& v : batch.Vertices()) {
      EXPECT_GE(v.x, 100.0f - 1.0f);
      EXPECT_LE(v.x, 368.0f + 1.0f);
    }
  }
}

}  // namespace
}  // namespace Tolvane::App
