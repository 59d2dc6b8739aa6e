// The desktop's font files: single characters rasterised by SDL_ttf, shaped glyphs (by index)
// by FreeType itself, both reading the same mapped file.
#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/render/font_file.h"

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
  TtfFontFile(TTF_Font* font, std::shared_ptr<const void> file, std::size_t size)
      : _font(font), _file(std::move(file)), _fileSize(size) {}
  TtfFontFile(const TtfFontFile&) = delete;
  TtfFontFile& operator=(const TtfFontFile&) = delete;
  // The fonts are closed before the mapped file they read from is released.
  ~TtfFontFile() override {
    if (_face) FT_Done_Face(_face);
    if (_library) FT_Done_FreeType(_library);
    TTF_CloseFont(_font);
  }

  std::string_view Bytes() const override { return {static_cast<const char*>(_file.get()), _fileSize}; }
  GlyphInk RenderGlyph(std::uint32_t glyphIndex, int pixelSize, int outline, bool embolden) override;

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

  // FreeType's own face of the file, opened when the first shaped glyph is drawn.
  bool OpenFace();

  TTF_Font* _font;
  std::shared_ptr<const void> _file;
  std::size_t _fileSize;
  int _size = 32;
  FT_Library _library = nullptr;
  FT_Face _face = nullptr;
  bool _faceTried = false;
  int _faceSize = 0;
};

bool TtfFontFile::OpenFace() {
  if (_faceTried) return _face != nullptr;
  _faceTried = true;
  if (FT_Init_FreeType(&_library) != 0) {
    _library = nullptr;
    return false;
  }
  if (FT_New_Memory_Face(_library, static_cast<const FT_Byte*>(_file.get()), static_cast<FT_Long>(_fileSize), 0,
                         &_face) != 0) {
    _face = nullptr;
  }
  return _face != nullptr;
}

GlyphInk TtfFontFile::RenderGlyph(std::uint32_t glyphIndex, int pixelSize, int outline, bool embolden) {
  GlyphInk ink;
  if (!OpenFace()) return ink;
  if (_faceSize != pixelSize) {
    FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize));
    _faceSize = pixelSize;
  }
  // The same light hinting SDL_ttf is set to for single characters.
  if (FT_Load_Glyph(_face, glyphIndex, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return ink;
  FT_GlyphSlot slot = _face->glyph;
  if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // About as much as SDL_ttf's synthetic bold.
    FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixelSize) * 64 / 24);
  }
  ink.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(slot, &glyph) != 0) return ink;
  if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(_library, &stroker) == 0) {
      FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                     FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
      FT_Stroker_Done(stroker);
    }
  }
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
    const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& b = bitmap->bitmap;
    if (b.pixel_mode == FT_PIXEL_MODE_GRAY && b.width > 0 && b.rows > 0) {
      ink.width = static_cast<int>(b.width);
      ink.height = static_cast<int>(b.rows);
      ink.coverage.resize(static_cast<std::size_t>(ink.width) * ink.height);
      for (int y = 0; y < ink.height; ++y) {
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        std::copy(row, row + ink.width, ink.coverage.begin() + static_cast<std::ptrdiff_t>(y) * ink.width);
      }
      ink.left = bitmap->left;
      ink.top = bitmap->top;
    }
  }
  FT_Done_Glyph(glyph);
  return ink;
}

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
  return std::make_unique<TtfFontFile>(font, std::move(file), length);
}

}  // namespace Tolvane::App
