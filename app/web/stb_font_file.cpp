// The browser's font files, rasterised by stb_truetype. It has no stroker, so outlines (and the
// emboldening of fallback fonts) come from the glyph's distance field: a pixel is ink when it
// lies within the outline's width of the glyph's edge, with a pixel of smoothing across it.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/font_file.h"

namespace Tolvane::App {

namespace {

// Keeps only the rows and columns that hold ink, moving the ink's corner with them.
void CropToInk(GlyphInk& ink) {
  int x0 = ink.width, x1 = -1, y0 = ink.height, y1 = -1;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      if (ink.coverage[static_cast<std::size_t>(y) * ink.width + x] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < x0) {
    ink.width = ink.height = 0;
    ink.coverage.clear();
    return;
  }
  const int width = x1 - x0 + 1, height = y1 - y0 + 1;
  std::vector<std::uint8_t> cropped(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::copy_n(ink.coverage.begin() + static_cast<std::ptrdiff_t>(y0 + y) * ink.width + x0, width,
                cropped.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  ink.coverage = std::move(cropped);
  ink.left += x0;
  ink.top -= y0;
  ink.width = width;
  ink.height = height;
}

class StbFontFile final : public FontFile {
 public:
  explicit StbFontFile(std::vector<unsigned char> data) : _data(std::move(data)) {}

  bool Init() {
    const int offset = stbtt_GetFontOffsetForIndex(_data.data(), 0);
    return offset >= 0 && stbtt_InitFont(&_info, _data.data(), offset) != 0;
  }

  bool HasGlyph(char32_t codepoint) override { return Index(codepoint) != 0; }

  FontMetrics Metrics(int pixelSize) override {
    const float scale = Scale(pixelSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&_info, &ascent, &descent, &lineGap);
    const int up = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
    const int down = static_cast<int>(std::ceil(static_cast<float>(-descent) * scale));
    const int gap = static_cast<int>(std::lround(static_cast<float>(lineGap) * scale));
    return {up, down, up + down + gap};
  }

  int Kerning(char32_t left, char32_t right, int pixelSize) override {
    const int kern = stbtt_GetGlyphKernAdvance(&_info, Index(left), Index(right));
    return static_cast<int>(std::lround(static_cast<float>(kern) * Scale(pixelSize)));
  }

  GlyphInk Render(char32_t codepoint, int pixelSize, int outline, bool embolden) override {
    return RenderIndex(Index(codepoint), pixelSize, outline, embolden);
  }

  // The shaper picks glyphs by index in these bytes, the same file the rasteriser reads.
  std::string_view Bytes() const override {
    return {reinterpret_cast<const char*>(_data.data()), _data.size()};
  }

  GlyphInk RenderGlyph(std::uint32_t glyphIndex, int pixelSize, int outline, bool embolden) override {
    // An index past the font's glyphs would read outside its tables.
    if (glyphIndex >= static_cast<std::uint32_t>(std::max(_info.numGlyphs, 0))) return {};
    return RenderIndex(static_cast<int>(glyphIndex), pixelSize, outline, embolden);
  }

 private:
  GlyphInk RenderIndex(int glyph, int pixelSize, int outline, bool embolden) {
    const float scale = Scale(pixelSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_info, glyph, &advance, &bearing);
    GlyphInk ink;
    // A font made bold by thickening is wider by the thickening, as a real bold face would be.
    const int thicken = embolden ? std::max(1, pixelSize / 20) : 0;
    ink.advance = static_cast<int>(std::lround(static_cast<float>(advance) * scale)) + 2 * thicken;
    const int grow = outline + thicken;
    if (grow > 0) {
      Grown(glyph, scale, grow, ink);
    } else {
      Plain(glyph, scale, ink);
    }
    ink.left += thicken;
    CropToInk(ink);
    return ink;
  }

  int Index(char32_t codepoint) { return stbtt_FindGlyphIndex(&_info, static_cast<int>(codepoint)); }
  float Scale(int pixelSize) {
    return stbtt_ScaleForMappingEmToPixels(&_info, static_cast<float>(pixelSize));
  }

  void Plain(int glyph, float scale, GlyphInk& ink) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return;
    ink.width = x1 - x0;
    ink.height = y1 - y0;
    ink.coverage.assign(static_cast<std::size_t>(ink.width) * ink.height, 0);
    stbtt_MakeGlyphBitmap(&_info, ink.coverage.data(), ink.width, ink.height, ink.width, scale, scale, glyph);
    ink.left = x0;
    ink.top = -y0;
  }

  void Grown(int glyph, float scale, int grow, GlyphInk& ink) {
    // The field reaches a pixel past the grown edge; 128 is the glyph's own edge.
    const int padding = grow + 1;
    constexpr unsigned char OnEdge = 128;
    const float perPixel = static_cast<float>(OnEdge) / static_cast<float>(padding);
    int width = 0, height = 0, left = 0, top = 0;
    unsigned char* field =
        stbtt_GetGlyphSDF(&_info, scale, glyph, padding, OnEdge, perPixel, &width, &height, &left, &top);
    if (!field) return;  // a blank glyph
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(
        field, [](unsigned char* p) { stbtt_FreeSDF(p, nullptr); });
    ink.width = width;
    ink.height = height;
    ink.coverage.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < ink.coverage.size(); ++i) {
      // Pixels inside the glyph's edge are positive.
      const float inside = (static_cast<float>(field[i]) - OnEdge) / perPixel;
      const float cover = std::clamp(inside + static_cast<float>(grow) + 0.5f, 0.0f, 1.0f);
      ink.coverage[i] = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
    }
    ink.left = left;
    ink.top = -top;
  }

  std::vector<unsigned char> _data;
  stbtt_fontinfo _info{};
};

}  // namespace

std::unique_ptr<FontFile> OpenFontFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return nullptr;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.empty()) {
    error = "the file is empty";
    return nullptr;
  }
  auto font = std::make_unique<StbFontFile>(std::move(data));
  if (!font->Init()) {
    error = "not a TrueType font stb_truetype can read";
    return nullptr;
  }
  return font;
}

}  // namespace Tolvane::App
