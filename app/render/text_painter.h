#pragma once
// Lays out UTF-8 text in a rectangle and turns it into glyph quads: lines break at '\n' and, when
// wrapping, between words; horizontal and vertical alignment. Where the build has a text shaper,
// each line is shaped (joined, reordered, right to left where its script is); otherwise it is
// set character by character with the font's kerning.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "app/render/glyph_cache.h"
#include "app/render/text_shaper.h"
#include "app/render/ui_batch.h"

namespace Tolvane::App {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 40.0f;  // pixels
  Engine::Color color;
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = true;
  FontFace face = FontFace::Regular;
  // Above zero: draws the glyphs grown by this many screen pixels on every side instead (an
  // outline, for drawing under the same text without one).
  float outline = 0.0f;
};

// Where a caret stands: its left edge, the bottom of the line and the line's height, in pixels.
struct CaretPlace {
  float x = 0.0f;
  float bottom = 0.0f;
  float height = 0.0f;
};

class TextPainter {
 public:
  explicit TextPainter(GlyphCache& glyphs) : _glyphs(glyphs), _shaper(MakeTextShaper(glyphs)) {}

  void Draw(UiBatch& batch, std::string_view text, const PixelRect& rect, const TextStyle& style);
  // Width of text set on one line, in pixels.
  float MeasureWidth(std::string_view text, float size, FontFace face = FontFace::Regular);
  // The caret after the first `byteOffset` bytes of the text, laid out as Draw lays it out.
  CaretPlace CaretAt(std::string_view text, std::size_t byteOffset, const PixelRect& rect,
                     const TextStyle& style);

 private:
  struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
  };
  struct Block {
    int pixelSize = GlyphCache::MinPixelSize;
    float scale = 1.0f;
    float ascent = 0.0f;
    float lineSkip = 0.0f;
    float firstBaseline = 0.0f;
    FontFace face = FontFace::Regular;
  };
  Block Layout(std::string_view text, const PixelRect& rect, const TextStyle& style);
  float RangeWidth(std::string_view text, std::size_t begin, std::size_t end, const Block& block);
  float LineX(const Line& line, const PixelRect& rect, const TextStyle& style) const;

  void DrawShaped(UiBatch& batch, std::string_view line, float pen, float baseline, const Block& block,
                  const TextStyle& style, int outline);
  void AddGlyphQuad(UiBatch& batch, const Glyph& ink, float pen, float baseline, float scale,
                    const Engine::Color& color);

  GlyphCache& _glyphs;
  std::unique_ptr<TextShaper> _shaper;
  ShapedLine _shaped;
  std::vector<Line> _lines;  // kept between calls so steady frames do not allocate
};

}  // namespace Tolvane::App
