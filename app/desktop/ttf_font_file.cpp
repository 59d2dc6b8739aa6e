// The desktop's font files, rasterised by SDL_ttf (FreeType).
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/font_file.h"

namespace Tolvane::App {

namespace {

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

class TtfFontFile final : public FontFile {
 public:
  TtfFontFile(TTF_Font* font, std::shared_ptr<const void> file) : _font(font), _file(std::move(file)) {}
  TtfFontFile(const TtfFontFile&) = delete;
  TtfFontFile& operator=(const TtfFontFile&) = delete;
  // The font is closed before the mapped file it reads from is released.
  ~TtfFontFile() override { TTF_CloseFont(_font); }

  bool HasGlyph(char32_t codepoint) override { return TTF_GlyphIsProvided32(_font, codepoint) != 0; }

  FontMetrics Metrics(int pixelSize) override {
    Use(pixelSize);
    return {TTF_FontAscent(_font), -TTF_FontDescent(_font), TTF_FontLineSkip(_font)};
  }

  int Kerning(char32_t left, char32_t right, int pixelSize) override {
    Use(pixelSize);
    return TTF_GetFontKerningSizeGlyphs32(_font, left, right);
  }

  GlyphInk Render(char32_t codepoint, int pixelSize, int outline, bool embolden) override;

 private:
  // Changing the size is slow: only done when it differs.
  void Use(int pixelSize) {
    if (_size == pixelSize) return;
    TTF_SetFontSize(_font, pixelSize);
    _size = pixelSize;
  }

  TTF_Font* _font;
  std::shared_ptr<const void> _file;
  int _size = 32;
};

GlyphInk TtfFontFile::Render(char32_t codepoint, int pixelSize, int outline, bool embolden) {
  Use(pixelSize);
  if (embolden) TTF_SetFontStyle(_font, TTF_STYLE_BOLD);
  GlyphInk ink;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(_font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
  ink.advance = advance;

  // The font renders the stroke around the outline, on a surface that starts `outline` pixels
  // left of and above the plain one. Metrics and kerning are always asked without it. Setting
  // the outline empties SDL_ttf's own glyph cache (even to the same value), so plain glyphs
  // leave it alone: their metrics, rendering and kerning then share one glyph load.
  if (outline > 0) TTF_SetFontOutline(_font, outline);
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(_font, codepoint, SDL_Color{255, 255, 255, 255});
  if (outline > 0) TTF_SetFontOutline(_font, 0);
  if (embolden) TTF_SetFontStyle(_font, TTF_STYLE_NORMAL);
  if (!surface) return ink;  // drawn as blank, still advances
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return ink;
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
    ink.width = x1 - x0 + 1;
    ink.height = y1 - y0 + 1;
    ink.coverage.resize(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y) {
      for (int x = 0; x < ink.width; ++x)
        ink.coverage[static_cast<std::size_t>(y) * ink.width + x] = alphaAt(x0 + x, y0 + y);
    }
    // The surface starts at the pen (or at the ink, when the glyph reaches left of the pen), and
    // its top row is the font's ascent above the baseline.
    ink.left = std::min(0, minX) + x0 - outline;
    ink.top = TTF_FontAscent(_font) - y0 + outline;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return ink;
}

}  // namespace

std::unique_ptr<FontFile> OpenFontFile(const std::string& path, std::string& error) {
  std::size_t length = 0;
  std::shared_ptr<const void> file = MapFile(path, length);
  if (!file) {
    error = "cannot map the file";
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(file.get(), static_cast<int>(length));
  TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, 32) : nullptr;
  if (!font) {
    error = TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return std::make_unique<TtfFontFile>(font, std::move(file));
}

}  // namespace Tolvane::App
