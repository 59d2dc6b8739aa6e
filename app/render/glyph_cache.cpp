/*
 * Turns a character or a shaped glyph index into a rectangle of one shared atlas, rasterising it
 * on first request and answering from a map afterwards. Both lookup routes choose a font, put the
 * ink in the atlas through Store, and share the glyph map and the overflow flag. Once that flag is
 * set, cached glyphs are still served but new ones are refused until Reset empties map and atlas
 * together. Glyph pointers handed out stay valid until that Reset, because an unordered_map does
 * not move its elements when it grows.
 */
#include "app/render/glyph_cache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tolvane::App {

namespace {

// Packs the parts into separate bit ranges: 'A' (0x41) at size 16, bold, outline 2 gives
// 0x0201001000000041. An outline of at most 32 leaves the top bit clear, which FindIndexed relies
// on for its own keys.
std::uint64_t Key(char32_t codepoint, int pixelSize, FontFace face, int outline = 0) {
  return (static_cast<std::uint64_t>(outline) << 56) | (static_cast<std::uint64_t>(face) << 48) |
         (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(codepoint);
}

std::string MissingMainFont(const std::string& path) {
  return "the font " + path +
         " is missing (it comes with the Debian package fonts-dejavu-core: apt-get install "
         "fonts-dejavu-core)";
}

}  // namespace

GlyphCache::GlyphCache(const std::string& regularPath, const std::string& boldPath,
                       std::vector<std::string> fallbackPaths) {
  // Only the paths are recorded here; FallbackFor opens the files.
  for (std::string& path : fallbackPaths) _fallbacks.push_back({std::move(path), {}, false});
  const std::string* paths[2] = {&regularPath, &boldPath};
  for (int face = 0; face < 2; ++face) {
    const std::string& path = *paths[face];
    std::error_code missing;
    std::string error;
    // The error_code overload keeps a failed file query from throwing, so a missing file leaves
    // `error` empty and gets the message that names the package.
    if (std::filesystem::is_regular_file(path, missing)) _fonts[face] = OpenFontFile(path, error);
    if (!_fonts[face]) {
      throw std::runtime_error(error.empty() ? MissingMainFont(path)
                                             : "cannot read the font " + path + ": " + error);
    }
  }
}

GlyphCache::~GlyphCache() = default;

int GlyphCache::OpenFallbackCount() const {
  int count = 0;
  for (const Fallback& f : _fallbacks) count += f.font ? 1 : 0;
  return count;
}

// Walks the chain in order, opening untried fonts on the way, so an earlier font wins when several
// have the character. A font that failed to open stays marked as tried and is passed over
// silently, which limits the warning to one per attempt.
FontFile* GlyphCache::FallbackFor(char32_t codepoint, int* index) {
  for (std::size_t i = 0; i < _fallbacks.size(); ++i) {
    Fallback& f = _fallbacks[i];
    if (!f.tried) {
      f.tried = true;
      std::error_code missing;
      std::string error = "it is not there";
      if (std::filesystem::is_regular_file(f.path, missing)) f.font = OpenFontFile(f.path, error);
      if (!f.font) {
        std::cerr << "tolvane: warning: the fallback font " << f.path << " cannot be read (" << error
                  << "); names in scripts the main font lacks show as '?'\n";
        continue;
      }
    }
    if (!f.font || !f.font->HasGlyph(codepoint)) continue;
    if (index) *index = static_cast<int>(i);
    return f.font.get();
  }
  return nullptr;
}

int GlyphCache::PixelSizeFor(float size) {
  // lround has no defined result for NaN or infinity, so these take the smallest size. Otherwise
  // 12.5 gives 13 and 2 gives 4.
  if (!std::isfinite(size)) return MinPixelSize;
  return std::clamp(static_cast<int>(std::lround(size)), MinPixelSize, MaxPixelSize);
}

FontMetrics GlyphCache::Metrics(int pixelSize, FontFace face) {
  // Code point 0 is only a filler here: metrics have their own map, so the key cannot meet a
  // glyph's.
  const std::uint64_t key = Key(0, pixelSize, face);
  if (const auto it = _metrics.find(key); it != _metrics.end()) return it->second;
  const FontMetrics metrics = _fonts[static_cast<int>(face)]->Metrics(pixelSize);
  _metrics.emplace(key, metrics);
  return metrics;
}

int GlyphCache::Kerning(char32_t left, char32_t right, int pixelSize, FontFace face) {
  // Code points fit in 21 bits: two of them, the size (up to 256) and the face make 52.
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 51) |
                            (static_cast<std::uint64_t>(pixelSize) << 42) |
                            (static_cast<std::uint64_t>(left & 0x1FFFFF) << 21) | (right & 0x1FFFFF);
  if (const auto it = _kerning.find(key); it != _kerning.end()) return it->second;
  const int kerning = _fonts[static_cast<int>(face)]->Kerning(left, right, pixelSize);
  _kerning.emplace(key, kerning);
  return kerning;
}

const Glyph* GlyphCache::Find(char32_t codepoint, int pixelSize, FontFace face, int outline) {
  outline = std::clamp(outline, 0, MaxOutline);
  const std::uint64_t key = Key(codepoint, pixelSize, face, outline);
  // Looked up before the overflow test, so a full atlas still serves what it already holds.
  if (const auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
  if (_overflowed) return nullptr;
  FontFile* font = _fonts[static_cast<int>(face)].get();
  bool embolden = false;
  if (!font->HasGlyph(codepoint)) {
    // '?' is not looked for in the fallbacks, and ends the search when the main font lacks it;
    // otherwise the call below would recurse without end.
    font = codepoint == U'?' ? nullptr : FallbackFor(codepoint);
    if (!font) {
      if (codepoint == U'?') return nullptr;
      const Glyph* missing = Find(U'?', pixelSize, face, outline);
      if (!missing) return nullptr;
      // The '?' is stored again under the missing character's key, sharing its atlas region, so
      // the next request skips the fallback search.
      return &_glyphs.emplace(key, *missing).first->second;
    }
    embolden = face == FontFace::Bold;
  }
  // The fallback is shared by both faces; bold is asked for only around its own glyphs.
  const Glyph glyph = Rasterise(*font, codepoint, pixelSize, outline, embolden);
  // Store has just failed to find room; caching the glyph would keep it blank even though its ink
  // was never placed.
  if (_overflowed) return nullptr;
  return &_glyphs.emplace(key, glyph).first->second;
}

// Slots 0 and 1 equal the face's enum value, and fallback 0 becomes slot 2. The search may open
// fallbacks, so the font of a slot returned here is open for FontAt.
int GlyphCache::FontSlotFor(char32_t codepoint, FontFace face) {
  if (_fonts[static_cast<int>(face)]->HasGlyph(codepoint)) return static_cast<int>(face);
  int index = 0;
  return FallbackFor(codepoint, &index) ? 2 + index : -1;
}

FontFile* GlyphCache::FontAt(int slot) {
  if (slot == 0 || slot == 1) return _fonts[slot].get();
  // Also catches the -1 that FontSlotFor gives for a character without a font.
  if (slot < 2 || slot - 2 >= static_cast<int>(_fallbacks.size())) return nullptr;
  return _fallbacks[static_cast<std::size_t>(slot - 2)].font.get();
}

const Glyph* GlyphCache::FindIndexed(int slot, std::uint32_t glyphIndex, int pixelSize, FontFace face,
                                     int outline) {
  outline = std::clamp(outline, 0, MaxOutline);
  FontFile* font = FontAt(slot);
  // A larger index or slot would spill into the neighbouring bits of the key and return some other
  // glyph.
  if (!font || glyphIndex > 0xFFFFFF || slot > 0x7F) return nullptr;
  // Fallbacks serve both faces, emboldened for the bold one; the main faces are slots of their own.
  const bool embolden = slot >= 2 && face == FontFace::Bold;
  // The top bit keeps indexed glyphs apart from characters: outline (6 bits), size (9), whether
  // emboldened (1), slot (7) and index (24) fill the rest.
  const std::uint64_t key = (std::uint64_t{1} << 63) | (static_cast<std::uint64_t>(outline) << 41) |
                            (static_cast<std::uint64_t>(pixelSize) << 32) |
                            (static_cast<std::uint64_t>(embolden) << 31) |
                            (static_cast<std::uint64_t>(slot) << 24) | glyphIndex;
  if (const auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
  if (_overflowed) return nullptr;
  const Glyph glyph = Store(font->RenderGlyph(glyphIndex, pixelSize, outline, embolden));
  if (_overflowed) return nullptr;
  return &_glyphs.emplace(key, glyph).first->second;
}

Glyph GlyphCache::Rasterise(FontFile& font, char32_t codepoint, int pixelSize, int outline, bool embolden) {
  return Store(font.Render(codepoint, pixelSize, outline, embolden));
}

// When the atlas has no room, the result carries only the advance and the flag is raised, so
// callers must test _overflowed before caching it.
Glyph GlyphCache::Store(const GlyphInk& ink) {
  Glyph glyph;
  glyph.advance = ink.advance;
  if (ink.width <= 0 || ink.height <= 0) return glyph;  // blank, still advances
  if (const auto region = _atlas.Allocate(ink.width, ink.height)) {
    _atlas.Write(*region, ink.coverage.data(), ink.width);
    glyph.region = *region;
    glyph.left = ink.left;
    glyph.top = ink.top;
  } else {
    _overflowed = true;
  }
  return glyph;
}

bool GlyphCache::ReplaceFace(FontFace face, const std::string& path) {
  std::error_code missing;
  std::string error;
  if (!std::filesystem::is_regular_file(path, missing)) return false;
  // Opened into a local first, so a failure leaves the old face, its generation and the cached
  // glyphs untouched.
  std::unique_ptr<FontFile> font = OpenFontFile(path, error);
  if (!font) return false;
  _fonts[static_cast<int>(face)] = std::move(font);
  ++_faceGeneration;
  Reset();
  return true;
}

// Only clears the marks; the files are opened again when FallbackFor next reaches them. The reset
// is needed because cached copies of '?' would otherwise be found first, and it is skipped when no
// fallback had failed.
void GlyphCache::RetryMissingFallbacks() {
  bool retried = false;
  for (Fallback& f : _fallbacks) {
    if (f.tried && !f.font) {
      f.tried = false;
      retried = true;
    }
  }
  if (retried) Reset();
}

// Glyphs hold regions of the atlas, so both must be emptied together. Pointers from Find and
// FindIndexed are invalid afterwards.
void GlyphCache::Reset() {
  _glyphs.clear();
  _metrics.clear();
  _atlas.Reset();
  _overflowed = false;
}

}  // namespace Tolvane::App
