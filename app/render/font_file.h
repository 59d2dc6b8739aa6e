#pragma once
// One TrueType font file opened for the glyph cache, whichever library rasterises it: FreeType
// (through SDL_ttf for single characters) on the desktop (app/desktop/ttf_font_file.cpp),
// stb_truetype in the browser (app/web/stb_font_file.cpp). Exactly one of them is linked into a
// program.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane::App {

struct FontMetrics {
  int ascent = 0;   // above the baseline
  int descent = 0;  // below the baseline, positive
  int lineSkip = 0;
};

// A glyph's ink, cropped to its coverage: one byte per pixel, rows top first.
struct GlyphInk {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
  int left = 0;  // ink's left edge from the pen position, pixels
  int top = 0;   // ink's top edge above the baseline, pixels
  int advance = 0;
};

class FontFile {
 public:
  virtual ~FontFile() = default;

  virtual bool HasGlyph(char32_t codepoint) = 0;
  virtual FontMetrics Metrics(int pixelSize) = 0;
  virtual int Kerning(char32_t left, char32_t right, int pixelSize) = 0;
  // With an outline (pixels), the ink is the glyph grown by that much on every side; the advance
  // is the plain glyph's. `embolden` thickens a font that has no bold face of its own.
  virtual GlyphInk Render(char32_t codepoint, int pixelSize, int outline, bool embolden) = 0;

  // For text shaping, which picks glyphs by their index in the font: the file's bytes and the
  // glyph with that index, drawn as Render draws a character. A build that does not shape text
  // leaves them alone (no bytes, blank glyphs).
  virtual std::string_view Bytes() const { return {}; }
  virtual GlyphInk RenderGlyph(std::uint32_t /*glyphIndex*/, int /*pixelSize*/, int /*outline*/,
                               bool /*embolden*/) {
    return {};
  }
};

// The font at `path`; nullptr with the reason in `error` when it cannot be read.
std::unique_ptr<FontFile> OpenFontFile(const std::string& path, std::string& error);

}  // namespace Tolvane::App
