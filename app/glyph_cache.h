#pragma once
// Glyphs of one TrueType font rasterised on demand, per pixel size, into a coverage atlas.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/atlas_image.h"

typedef struct _TTF_Font TTF_Font;

namespace Tolvane::App {

struct Glyph {
  AtlasRegion region;  // empty for blank glyphs (space)
  int left = 0;        // ink's left edge from the pen position, pixels
  int top = 0;         // ink's top edge above the baseline, pixels
  int advance = 0;
};

struct FontMetrics {
  int ascent = 0;   // above the baseline
  int descent = 0;  // below the baseline, positive
  int lineSkip = 0;
};

enum class FontFace : std::uint8_t { Regular = 0, Bold = 1 };

class GlyphCache {
 public:
  static constexpr int AtlasSize = 1024;
  static constexpr int MinPixelSize = 4;
  static constexpr int MaxPixelSize = 256;

  // Throws std::runtime_error naming the font file (and the Debian package that ships the default
  // ones) when one is missing or unreadable.
  GlyphCache(const std::string& regularPath, const std::string& boldPath);
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;
  ~GlyphCache();

  // The size glyphs are rasterised at for a requested size.
  static int PixelSizeFor(float size);

  static constexpr int MaxOutline = 32;

  // The glyph, rasterised when first asked for; a character the font lacks shows as '?'.
  // nullptr when the atlas is full: Overflowed() then stays true until Reset().
  // With an outline (pixels, up to MaxOutline), the ink is the glyph grown by that much on every
  // side: drawn under the plain glyph at the same pen position it outlines it in one quad.
  const Glyph* Find(char32_t codepoint, int pixelSize, FontFace face = FontFace::Regular, int outline = 0);
  FontMetrics Metrics(int pixelSize, FontFace face = FontFace::Regular);
  int Kerning(char32_t left, char32_t right, int pixelSize, FontFace face = FontFace::Regular);

  bool Overflowed() const { return _overflowed; }
  // Drops every glyph (the next frame rasterises what it needs again).
  void Reset();

  AtlasImage& Atlas() { return _atlas; }

 private:
  struct Font {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  // The face at that size, ready for SDL_ttf calls.
  TTF_Font* Use(FontFace face, int pixelSize);
  Glyph Rasterise(TTF_Font* font, char32_t codepoint, int outline);

  Font _fonts[2];
  AtlasImage _atlas{AtlasSize, AtlasSize, 1};
  std::unordered_map<std::uint64_t, Glyph> _glyphs;
  std::unordered_map<std::uint64_t, FontMetrics> _metrics;
  // Kerning by face, size and pair: asking the font changes its size each time, which is slow.
  std::unordered_map<std::uint64_t, int> _kerning;
  bool _overflowed = false;
};

}  // namespace Tolvane::App
