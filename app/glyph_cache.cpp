#include "app/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tolvane::App {

namespace {

// Each part has its own bits: code point from 0, size from 32, face from 48, outline from 56. Bold
// 'A' at 16 pixels without outline is 0x0001001000000041.
std::uint64_t Key(char32_t codepoint, int pixelSize, FontFace face, int outline = 0) {
  return (static_cast<std::uint64_t>(outline) << 56) | (static_cast<std::uint64_t>(face) << 48) |
         (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(codepoint);
}

// The whole file mapped read-only. FreeType then reads glyphs straight from memory; through
// SDL's file stream every glyph cost a seek and a read call, a third of the time of setting
// text. Only the pages FreeType touches take memory, and they are the file cache's own.
std::shared_ptr<const void> MapFile(const std::string& path, std::size_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  void* data = MAP_FAILED;
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    size = static_cast<std::size_t>(info.st_size);
    data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  }
  ::close(fd);
  if (data == MAP_FAILED) return nullptr;
  const std::size_t length = size;
  return std::shared_ptr<const void>(data,
                                     [length](const void* p) { ::munmap(const_cast<void*>(p), length); });
}

std::string MissingMainFont(const std::string& path) {
  return "the font " + path +
         " is missing (it comes with the Debian package fonts-dejavu-core: apt-get install "
         "fonts-dejavu-core)";
}

}  // namespace

GlyphCache::Font GlyphCache::Open(const std::string& path, int size, std::string& error) {
  Font font;
  std::size_t length = 0;
  font.file = MapFile(path, length);
  if (!font.file) {
    error = "cannot map the file";
    return {};
  }
  SDL_RWops* stream = SDL_RWFromConstMem(font.file.get(), static_cast<int>(length));
  font.font = stream ? TTF_OpenFontRW(stream, 1, size) : nullptr;
  if (!font.font) {
    error = TTF_GetError();
    return {};
  }
  font.size = size;
  TTF_SetFontHinting(font.font, TTF_HINTING_LIGHT);
  return font;
}

GlyphCache::GlyphCache(const std::string& regularPath, const std::string& boldPath,
                       std::vector<std::string> fallbackPaths) {
  for (std::string& path : fallbackPaths) _fallbacks.push_back({std::move(path), {}, false});
  const std::string* paths[2] = {&regularPath, &boldPath};
  for (int face = 0; face < 2; ++face) {
    const std::string& path = *paths[face];
    std::error_code missing;
    std::string error;
    if (std::filesystem::is_regular_file(path, missing)) _fonts[face] = Open(path, 32, error);
    if (!_fonts[face].font) {
      // The destructor does not run for a constructor that throws.
      if (face == 1) TTF_CloseFont(_fonts[0].font);
      throw std::runtime_error(error.empty() ? MissingMainFont(path)
                                             : "cannot read the font " + path + ": " + error);
    }
  }
}

GlyphCache::~GlyphCache() {
  for (Font& f : _fonts) TTF_CloseFont(f.font);
  for (Fallback& f : _fallbacks) {
    if (f.font.font) TTF_CloseFont(f.font.font);
  }
}

int GlyphCache::OpenFallbackCount() const {
  int count = 0;
  for (const Fallback& f : _fallbacks) count += f.font.font ? 1 : 0;
  return count;
}

TTF_Font* GlyphCache::FallbackFor(char32_t codepoint, int pixelSize) {
  for (Fallback& f : _fallbacks) {
    if (!f.tried) {
      f.tried = true;
      std::error_code missing;
      std::string error = "it is not there";
      if (std::filesystem::is_regular_file(f.path, missing)) f.font = Open(f.path, pixelSize, error);
      if (!f.font.font) {
        std::cerr << "tolvane: warning: the fallback font " << f.path << " cannot be read (" << error
                  << "); names in scripts the main font lacks show as '?'\n";
        continue;
      }
    }
    if (!f.font.font || !TTF_GlyphIsProvided32(f.font.font, codepoint)) continue;
    if (f.font.size != pixelSize) {
      TTF_SetFontSize(f.font.font, pixelSize);
      f.font.size = pixelSize;
    }
    return f.font.font;
  }
  return nullptr;
}

int GlyphCache::PixelSizeFor(float size) {
  // Rounding NaN or infinity to an integer has no defined result, so these are caught before
  // lround.
  if (!std::isfinite(size)) return MinPixelSize;
  return std::clamp(static_cast<int>(std::lround(size)), MinPixelSize, MaxPixelSize);
}

TTF_Font* GlyphCache::Use(FontFace face, int pixelSize) {
  Font& f = _fonts[static_cast<int>(face)];
  if (f.size != pixelSize) {
    TTF_SetFontSize(f.font, pixelSize);
    f.size = pixelSize;
  }
  return f.font;
}

FontMetrics GlyphCache::Metrics(int pixelSize, FontFace face) {
  const std::uint64_t key = Key(0, pixelSize, face);
  if (const auto it = _metrics.find(key); it != _metrics.end()) return it->second;
  TTF_Font* font = Use(face, pixelSize);
  const FontMetrics metrics{TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
  _metrics.emplace(key, metrics);
  return metrics;
}

int GlyphCache::Kerning(char32_t left, char32_t right, int pixelSize, FontFace face) {
  // Code points fit in 21 bits: two of them, the size (up to 256) and the face make 52.
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 51) |
                            (static_cast<std::uint64_t>(pixelSize) << 42) |
                            (static_cast<std::uint64_t>(left & 0x1FFFFF) << 21) | (right & 0x1FFFFF);
  if (const auto it = _kerning.find(key); it != _kerning.end()) return it->second;
  const int kerning = TTF_GetFontKerningSizeGlyphs32(Use(face, pixelSize), left, right);
  _kerning.emplace(key, kerning);
  return kerning;
}

const Glyph* GlyphCache::Find(char32_t codepoint, int pixelSize, FontFace face, int outline) {
  outline = std::clamp(outline, 0, MaxOutline);
  const std::uint64_t key = Key(codepoint, pixelSize, face, outline);
  if (const auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
  if (_overflowed) return nullptr;
  TTF_Font* font = Use(face, pixelSize);
  bool embolden = false;
  if (!TTF_GlyphIsProvided32(font, codepoint)) {
    font = codepoint == U'?' ? nullptr : FallbackFor(codepoint, pixelSize);
    if (!font) {
      if (codepoint == U'?') return nullptr;
      const Glyph* missing = Find(U'?', pixelSize, face, outline);
      if (!missing) return nullptr;
      return &_glyphs.emplace(key, *missing).first->second;
    }
    embolden = face == FontFace::Bold;
  }
  // The fallback is shared by both faces; bold is set only around its own glyphs.
  if (embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  const Glyph glyph = Rasterise(font, codepoint, outline);
  if (embolden) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  if (_overflowed) return nullptr;
  return &_glyphs.emplace(key, glyph).first->second;
}

Glyph GlyphCache::Rasterise(TTF_Font* font, char32_t codepoint, int outline) {
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
  glyph.advance = advance;

  // The font renders the stroke around the outline, on a surface that starts `outline` pixels
  // left of and above the plain one. Metrics and kerning are always asked without it. Setting
  // the outline empties SDL_ttf's own glyph cache (even to the same value), so plain glyphs
  // leave it alone: their metrics, rendering and kerning then share one glyph load.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (outline > 0) TTF_SetFontOutline(font, 0);
  if (!surface) return glyph;  // drawn as blank, still advances
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return glyph;
  }
  SDL_LockSurface(argb);
  auto alphaAt = [&](int x, int y) {
    const auto* row =
        static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
    return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
  };
  // Keep only the ink: the surface is a whole line high.
  int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
  for (int y = 0; y < argb->h; ++y) {
    for (int x = 0; x < argb->w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 >= x0) {
    const int width = x1 - x0 + 1, height = y1 - y0 + 1;
    if (const auto region = _atlas.Allocate(width, height)) {
      std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
          coverage[static_cast<std::size_t>(y) * width + x] = alphaAt(x0 + x, y0 + y);
      }
      _atlas.Write(*region, coverage.data(), width);
      glyph.region = *region;
      // The surface starts at the pen (or at the ink, when the glyph reaches left of the pen), and
      // its top row is the font's ascent above the baseline.
      glyph.left = std::min(0, minX) + x0 - outline;
      glyph.top = TTF_FontAscent(font) - y0 + outline;
    } else {
      _overflowed = true;
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return glyph;
}

void GlyphCache::Reset() {
  // Cached glyphs refer to atlas regions, so both must be emptied together. Kerning can stay: it
  // uses no atlas space and comes from the main fonts, which are not replaced.
  _glyphs.clear();
  _metrics.clear();
  _atlas.Reset();
  _overflowed = false;
}

}  // namespace Tolvane::App
