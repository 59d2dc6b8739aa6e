#pragma once
// Glyphs of one TrueType font rasterised on demand, per pixel size, into a coverage atlas.
//
// A character the main font lacks (a name typed in Chinese, Japanese, Korean, ...) is looked for
// in a chain of fallback fonts. A fallback is opened only when the first such character is asked
// for, so text the main font covers never pays for a large font file; a fallback that is not
// installed is skipped, and a character no font has is drawn as the main font's '?'. Fallbacks
// have one weight: the bold face emboldens them.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/atlas_image.h"
#include "app/render/font_file.h"

namespace Tolvane::App {

struct Glyph {
  AtlasRegion region;  // empty for blank glyphs (space)
  int left = 0;        // ink's left edge from the pen position, pixels
  int top = 0;         // ink's top edge above the baseline, pixels
  int advance = 0;
};

enum class FontFace : std::uint8_t { Regular = 0, Bold = 1 };

// The fallback chain, smallest useful font first, each from a Debian package:
// fonts-droid-fallback (Chinese and Japanese, 4 MB), fonts-nanum's NanumSquare (Korean, 0.7 MB;
// the Noto CJK fonts would cover all three in one 20 MB file), and fonts-freefont-ttf (Indic,
// Thai, Ethiopic and more; the sans first, the serif for what only it has).
inline const std::vector<std::string> DefaultFallbackFontPaths{
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/nanum/NanumSquareR.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSerif.ttf",
};

class GlyphCache {
 public:
  static constexpr int AtlasSize = 1024;
  static constexpr int MinPixelSize = 4;
  static constexpr int MaxPixelSize = 256;

  // Throws std::runtime_error naming the font file (and the Debian package that ships the default
  // ones) when one is missing or unreadable.
  // A missing fallback is no error.
  GlyphCache(const std::string& regularPath, const std::string& boldPath,
             std::vector<std::string> fallbackPaths = DefaultFallbackFontPaths);
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;
  ~GlyphCache();

  // The size glyphs are rasterised at for a requested size.
  static int PixelSizeFor(float size);

  static constexpr int MaxOutline = 32;

  // The glyph, rasterised when first asked for, from the main font or else the first fallback
  // that has it; a character no font has shows as '?'.
  // nullptr when the atlas is full: Overflowed() then stays true until Reset().
  // With an outline (pixels, up to MaxOutline), the ink is the glyph grown by that much on every
  // side: drawn under the plain glyph at the same pen position it outlines it in one quad.
  const Glyph* Find(char32_t codepoint, int pixelSize, FontFace face = FontFace::Regular, int outline = 0);
  FontMetrics Metrics(int pixelSize, FontFace face = FontFace::Regular);
  int Kerning(char32_t left, char32_t right, int pixelSize, FontFace face = FontFace::Regular);

  // Fonts by slot, for shaping: the regular face is slot 0, the bold face slot 1, and fallback
  // number i slot 2 + i. FontSlotFor gives the slot whose font draws the character in that face
  // (opening a fallback when needed), or -1 when no font has it; FontAt the font in a slot, or
  // nullptr when it is not open.
  int FontSlotFor(char32_t codepoint, FontFace face);
  FontFile* FontAt(int slot);
  // The glyph with that index in the font of a slot, as shaping picks it; like Find otherwise.
  const Glyph* FindIndexed(int slot, std::uint32_t glyphIndex, int pixelSize, FontFace face, int outline = 0);

  bool Overflowed() const { return _overflowed; }
  // Fallback fonts opened so far.
  int OpenFallbackCount() const;
  // Drops every glyph (the next frame rasterises what it needs again).
  void Reset();
  // Opens the font at `path` as that face from now on (a page that starts with one face and
  // fetches the other later); the atlas starts afresh. False, with the old face kept, when the
  // file cannot be read.
  bool ReplaceFace(FontFace face, const std::string& path);
  // Counts the faces replaced so far: whoever keeps something made from a slot's font (a
  // shaper's copy of it) makes it again when this changes.
  std::uint64_t FaceGeneration() const { return _faceGeneration; }
  // Fallback fonts found missing are looked for again, and the glyphs are dropped so that
  // characters drawn as '?' for want of them get another chance (the browser build's fallback
  // fonts arrive after the game has started).
  void RetryMissingFallbacks();

  AtlasImage& Atlas() { return _atlas; }

 private:
  struct Fallback {
    std::string path;
    std::unique_ptr<FontFile> font;
    bool tried = false;  // opened, or found missing: either way never tried again
  };
  // The first fallback with the character, or nullptr (and its number in `index`).
  FontFile* FallbackFor(char32_t codepoint, int* index = nullptr);
  Glyph Rasterise(FontFile& font, char32_t codepoint, int pixelSize, int outline, bool embolden);
  Glyph Store(const GlyphInk& ink);

  std::unique_ptr<FontFile> _fonts[2];
  std::uint64_t _faceGeneration = 0;
  std::vector<Fallback> _fallbacks;
  AtlasImage _atlas{AtlasSize, AtlasSize, 1};
  std::unordered_map<std::uint64_t, Glyph> _glyphs;
  std::unordered_map<std::uint64_t, FontMetrics> _metrics;
  // Kerning by face, size and pair: asking the font changes its size each time, which is slow.
  std::unordered_map<std::uint64_t, int> _kerning;
  bool _overflowed = false;
};

}  // namespace Tolvane::App
