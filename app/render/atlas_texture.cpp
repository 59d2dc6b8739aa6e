/*
 * Keeps the sprite and glyph atlases side by side in one GPU texture that starts short and grows.
 * Update compares the lowest dirty row with the current height, reallocates if needed, then sends
 * each atlas's dirty band and clears its mark. Growing changes the page transforms, so they must
 * be read after Update, not before. Allocate and UploadRows act on whichever texture is bound, so
 * their callers bind it first.
 */
#include "app/render/atlas_texture.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace Tolvane::App {

namespace {

constexpr int MinRows = 64;

// The smallest of full, full / 2, full / 4, ... (no fewer than MinRows) that holds `rows`.
int HeightFor(int rows, int full) {
  // With full 2048 and rows 300 this goes 2048, 1024, 512 and stops, since 256 would not hold 300.
  // An odd height is not halved.
  int height = full;
  while (height % 2 == 0 && height / 2 >= std::max(rows, MinRows)) height /= 2;
  return height;
}

int DirtyEnd(const AtlasImage& image) { return image.IsDirty() ? image.DirtyEndRow() : 0; }

}  // namespace

AtlasTexture::AtlasTexture(const GlApi& gl, const AtlasImage& sprites, const AtlasImage& glyphs)
    : _gl(gl),
      _width(sprites.Width() + glyphs.Width()),
      _fullHeight(std::max(sprites.Height(), glyphs.Height())),
      _spriteWidth(sprites.Width()),
      _spriteHeight(sprites.Height()),
      _glyphWidth(glyphs.Width()),
      _glyphHeight(glyphs.Height()) {
  if (sprites.Channels() != 1 || glyphs.Channels() != 1)
    throw std::invalid_argument("the interface atlases must hold coverage only");
  gl.GenTextures(1, &_texture);
  gl.BindTexture(GL_TEXTURE_2D, _texture);
  // Sized for the rows already dirty, but nothing is sent here: the atlases stay dirty until
  // Update.
  Allocate(HeightFor(std::max(DirtyEnd(sprites), DirtyEnd(glyphs)), _fullHeight));
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

AtlasTexture::~AtlasTexture() { _gl.DeleteTextures(1, &_texture); }

void AtlasTexture::Allocate(int height) {
  _height = height;
  // Rows are tightly packed bytes; the default alignment of 4 would skew images whose width is not
  // a multiple of 4.
  _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // No initial contents: updates send each written region's rows with the empty rows around them,
  // and nothing samples anywhere else.
  _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  // With both atlases 1024 wide, a glyph's u becomes u * 0.5 + 0.5. The v scale exceeds 1 while
  // the texture is shorter than the atlas.
  const float width = static_cast<float>(_width), rows = static_cast<float>(_height);
  _spritePage = {static_cast<float>(_spriteWidth) / width, static_cast<float>(_spriteHeight) / rows, 0.0f,
                 0.0f};
  _glyphPage = {static_cast<float>(_glyphWidth) / width, static_cast<float>(_glyphHeight) / rows,
                static_cast<float>(_spriteWidth) / width, 0.0f};
}

void AtlasTexture::Update(AtlasImage& sprites, AtlasImage& glyphs) {
  if (!sprites.IsDirty() && !glyphs.IsDirty()) return;
  _gl.BindTexture(GL_TEXTURE_2D, _texture);
  _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const int rows = std::max(DirtyEnd(sprites), DirtyEnd(glyphs));
  if (rows > _height) {
    // The row counts still exclude this update's bands, which are sent below.
    Allocate(HeightFor(rows, _fullHeight));
    // The new storage holds nothing yet: what was sent before goes again.
    UploadRows(sprites, 0, 0, _spriteRows);
    UploadRows(glyphs, _spriteWidth, 0, _glyphRows);
  }
  if (sprites.IsDirty()) {
    UploadRows(sprites, 0, sprites.DirtyBeginRow(), sprites.DirtyEndRow());
    _spriteRows = std::max(_spriteRows, sprites.DirtyEndRow());
    sprites.ClearDirty();
  }
  if (glyphs.IsDirty()) {
    UploadRows(glyphs, _spriteWidth, glyphs.DirtyBeginRow(), glyphs.DirtyEndRow());
    _glyphRows = std::max(_glyphRows, glyphs.DirtyEndRow());
    glyphs.ClearDirty();
  }
}

void AtlasTexture::UploadRows(const AtlasImage& image, int x, int begin, int end) {
  if (end <= begin) return;
  // Whole rows, so the source needs no row-length setting.
  const std::uint8_t* first = image.Data() + static_cast<std::size_t>(begin) * image.Width();
  _gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, begin, image.Width(), end - begin, GL_RED, GL_UNSIGNED_BYTE, first);
}

void AtlasTexture::Bind(int unit) const {
  _gl.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  _gl.BindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace Tolvane::App
