/*
 * Breaks UTF-8 text into lines, places them in a rectangle and adds a textured quad to the batch
 * for each visible glyph. Draw and CaretAt both start with Layout, which refills _lines and
 * returns the scale and first baseline, so the caret follows the same line breaks as the drawn
 * text. With a shaper, widths and glyph positions come from shaping; otherwise they are summed
 * from advances and kerning. _lines and _shaped are scratch storage overwritten by later calls,
 * and y grows upwards.
 */
#include "app/render/text_painter.h"

#include <algorithm>
#include <cmath>

#include "app/interface/utf8.h"

namespace Tolvane::App {

// Measures bytes begin to end in drawn pixels, on one line. The unshaped path adds kerning and
// advances as Draw does, so a change to one must be matched in the other.
float TextPainter::RangeWidth(std::string_view text, std::size_t begin, std::size_t end, const Block& block) {
  const int pixelSize = block.pixelSize;
  const float scale = block.scale;
  if (_shaper) {
    if (begin >= end) return 0.0f;
    _shaper->Shape(text.substr(begin, end - begin), pixelSize, block.face, _shaped);
    return _shaped.width * scale;
  }
  float width = 0.0f;
  char32_t previous = 0;
  for (std::size_t offset = begin; offset < end;) {
    const char32_t c = Utf8::Next(text, offset);
    if (previous) width += static_cast<float>(_glyphs.Kerning(previous, c, pixelSize, block.face)) * scale;
    if (const Glyph* glyph = _glyphs.Find(c, pixelSize, block.face))
      width += static_cast<float>(glyph->advance) * scale;
    previous = c;
  }
  return width;
}

float TextPainter::MeasureWidth(std::string_view text, float size, FontFace face) {
  Block block;
  block.pixelSize = GlyphCache::PixelSizeFor(size);
  // Glyphs exist at whole pixel sizes, so the scale makes up the difference: size 30 served by
  // 32-pixel glyphs would give 0.9375.
  block.scale = size / static_cast<float>(block.pixelSize);
  block.face = face;
  return RangeWidth(text, 0, text.size(), block);
}

TextPainter::Block TextPainter::Layout(std::string_view text, const PixelRect& rect, const TextStyle& style) {
  Block block;
  block.pixelSize = GlyphCache::PixelSizeFor(style.size);
  block.scale = style.size / static_cast<float>(block.pixelSize);
  block.face = style.face;
  const FontMetrics metrics = _glyphs.Metrics(block.pixelSize, style.face);
  block.ascent = static_cast<float>(metrics.ascent) * block.scale;
  block.lineSkip = static_cast<float>(metrics.lineSkip) * block.scale;
  const float descent = static_cast<float>(metrics.descent) * block.scale;

  _lines.clear();
  std::size_t paragraph = 0;
  // The test is <= so that empty text, or text ending in a newline, still yields an empty last
  // line. _lines therefore holds at least one entry, which the size() - 1 below relies on.
  while (paragraph <= text.size()) {
    std::size_t paragraphEnd = text.find('\n', paragraph);
    if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
    // Greedy wrapping: add words while the line fits; a word longer than the line stands alone.
    std::size_t lineBegin = paragraph;
    std::size_t lineEnd = paragraph;
    float lineWidth = 0.0f;
    std::size_t cursor = paragraph;
    while (cursor < paragraphEnd) {
      // Searching from cursor + 1 makes each piece carry its leading space, as in "one" then "
      // two", and guarantees progress when the cursor is already on a space.
      std::size_t wordEnd = text.find(' ', cursor + 1);
      if (wordEnd == std::string_view::npos || wordEnd > paragraphEnd) wordEnd = paragraphEnd;
      const float wordWidth = RangeWidth(text, cursor, wordEnd, block);
      // The lineEnd > lineBegin test stops a line from breaking before it holds anything. With a
      // width of 100, pieces of 60 and 50 make 110, so the second starts a new line.
      if (style.wrap && lineEnd > lineBegin && lineWidth + wordWidth > rect.width) {
        _lines.push_back({lineBegin, lineEnd, lineWidth});
        // The space that broke the line is not drawn at the start of the next one.
        lineBegin = text[cursor] == ' ' ? cursor + 1 : cursor;
        // Measured again because the piece's width included the space that has just been dropped.
        lineWidth = RangeWidth(text, lineBegin, wordEnd, block);
      } else {
        lineWidth += wordWidth;
      }
      lineEnd = wordEnd;
      cursor = wordEnd;
    }
    _lines.push_back({lineBegin, std::max(lineEnd, lineBegin), lineWidth});
    paragraph = paragraphEnd + 1;
  }

  // Three lines with skip 20, ascent 15 and descent 5 make 2 * 20 + 15 + 5 = 60. Centred in a
  // rectangle at y 100 and 100 high, the block's top is 180, leaving 20 above and below.
  const float blockHeight = static_cast<float>(_lines.size() - 1) * block.lineSkip + block.ascent + descent;
  float top = rect.Top();
  if (style.vertical == VerticalAlign::Middle) top = rect.y + (rect.height + blockHeight) * 0.5f;
  if (style.vertical == VerticalAlign::Bottom) top = rect.y + blockHeight;
  // A whole-pixel baseline; later lines step down from it by the unrounded line skip.
  block.firstBaseline = std::round(top - block.ascent);
  return block;
}

float TextPainter::LineX(const Line& line, const PixelRect& rect, const TextStyle& style) const {
  switch (style.horizontal) {
    case HorizontalAlign::Left:
      return rect.x;
    case HorizontalAlign::Center:
      return std::round(rect.x + (rect.width - line.width) * 0.5f);
    case HorizontalAlign::Right:
      return std::round(rect.Right() - line.width);
  }
  return rect.x;
}

void TextPainter::Draw(UiBatch& batch, std::string_view text, const PixelRect& rect, const TextStyle& style) {
  if (text.empty() || style.color.a <= 0.0f) return;
  const Block block = Layout(text, rect, style);
  // The outline is converted from drawn pixels to glyph pixels. Any positive width gives at least
  // 1, since rounding a thin one to 0 would mean no outline at all.
  const int outline =
      style.outline > 0.0f ? std::max(1, static_cast<int>(std::lround(style.outline / block.scale))) : 0;
  float baseline = block.firstBaseline;
  for (const Line& line : _lines) {
    float pen = LineX(line, rect, style);
    if (_shaper) {
      DrawShaped(batch, text.substr(line.begin, line.end - line.begin), pen, baseline, block, style, outline);
      baseline -= block.lineSkip;
      continue;
    }
    char32_t previous = 0;
    for (std::size_t offset = line.begin; offset < line.end;) {
      const char32_t c = Utf8::Next(text, offset);
      if (previous)
        pen += static_cast<float>(_glyphs.Kerning(previous, c, block.pixelSize, block.face)) * block.scale;
      // Set before the missing-glyph check, so a character without a glyph still takes part in the
      // next kerning pair, as in RangeWidth.
      previous = c;
      const Glyph* glyph = _glyphs.Find(c, block.pixelSize, block.face);
      if (!glyph) continue;
      // Outlined or not, the pen moves by the plain glyph's advance so both layers line up.
      const Glyph* ink = outline > 0 ? _glyphs.Find(c, block.pixelSize, block.face, outline) : glyph;
      if (ink) AddGlyphQuad(batch, *ink, pen, baseline, block.scale, style.color);
      pen += static_cast<float>(glyph->advance) * block.scale;
    }
    baseline -= block.lineSkip;
  }
}

void TextPainter::AddGlyphQuad(UiBatch& batch, const Glyph& ink, float pen, float baseline, float scale,
                               const Engine::Color& color) {
  // A glyph with no picture adds no quad; its advance is the caller's business.
  if (ink.region.width <= 0) return;
  const float atlasWidth = static_cast<float>(_glyphs.Atlas().Width());
  const float atlasHeight = static_cast<float>(_glyphs.Atlas().Height());
  const AtlasRegion& r = ink.region;
  // ink.top is the picture's upper edge above the baseline, so taking off the height gives the
  // lower edge. With top 12, height 16, scale 0.5 and baseline 100, the quad runs from 98 to 106.
  const PixelRect quad{pen + static_cast<float>(ink.left) * scale,
                       baseline + static_cast<float>(ink.top - r.height) * scale,
                       static_cast<float>(r.width) * scale, static_cast<float>(r.height) * scale};
  const UvRect uv{static_cast<float>(r.x) / atlasWidth, static_cast<float>(r.y) / atlasHeight,
                  static_cast<float>(r.x + r.width) / atlasWidth, static_cast<float>(r.y + r.height) / atlasHeight};
  batch.AddQuad(quad, uv, color, AtlasPage::Glyphs);
}

void TextPainter::DrawShaped(UiBatch& batch, std::string_view line, float pen, float baseline, const Block& block,
                             const TextStyle& style, int outline) {
  if (line.empty()) return;
  _shaper->Shape(line, block.pixelSize, block.face, _shaped);
  for (const ShapedGlyph& g : _shaped.glyphs) {
    const Glyph* ink = _glyphs.FindIndexed(g.slot, g.index, block.pixelSize, block.face, outline);
    if (!ink) continue;
    // Shaped positions are offsets from the start of the line in glyph pixels, so the pen stays
    // put and only the offsets are scaled.
    AddGlyphQuad(batch, *ink, pen + g.x * block.scale, baseline + g.y * block.scale, block.scale, style.color);
  }
}

CaretPlace TextPainter::CaretAt(std::string_view text, std::size_t byteOffset, const PixelRect& rect,
                                const TextStyle& style) {
  const Block block = Layout(text, rect, style);
  byteOffset = std::min(byteOffset, text.size());
  std::size_t index = 0;
  while (index + 1 < _lines.size() && byteOffset > _lines[index].end) ++index;
  const Line& line = _lines[index];
  const std::size_t inLine = std::clamp(byteOffset, line.begin, line.end);
  float x = LineX(line, rect, style);
  if (_shaper && line.end > line.begin) {
    // Shaped, the caret stands where the character before it is drawn, whichever way its run reads.
    _shaper->Shape(text.substr(line.begin, line.end - line.begin), block.pixelSize, block.face, _shaped);
    x += CaretX(_shaped, inLine - line.begin, line.end - line.begin) * block.scale;
  } else {
    // Also reached for an empty line when there is a shaper; the range is then empty and adds
    // nothing.
    x += RangeWidth(text, line.begin, inLine, block);
  }
  const float baseline = block.firstBaseline - static_cast<float>(index) * block.lineSkip;
  // Here descent is all of the line skip below the ascent, including any gap between lines, unlike
  // the font's own descent in Layout. Skip 20, ascent 15 and baseline 100 give 97.5.
  const float descent = block.lineSkip - block.ascent;
  return {x, baseline - descent * 0.5f, block.lineSkip};
}

}  // namespace Tolvane::App
