/*
 * Joins two coverage atlases side by side in one texture and keeps it in step with their pixels.
 * The constructor only reserves storage and works out where each page lies; pixels arrive through
 * Update, which must run before drawing whenever an atlas has changed. Both atlases must keep the
 * sizes they had at construction, since the page transforms and the glyph column are derived from
 * them.
 */
#include "app/atlas_texture.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace Tolvane::App {

AtlasTexture::AtlasTexture(const GlApi& gl, const AtlasImage& sprites, const AtlasImage& glyphs)
    : _gl(gl),
      _width(sprites.Width() + glyphs.Width()),
      _height(std::max(sprites.Height(), glyphs.Height())) {
  if (sprites.Channels() != 1 || glyphs.Channels() != 1)
    throw std::invalid_argument("the interface atlases must hold coverage only");
  const float width = static_cast<float>(_width), height = static_cast<float>(_height);
  _spritePage = {static_cast<float>(sprites.Width()) / width, static_cast<float>(sprites.Height()) / height,
                 0.0f, 0.0f};
  // With sprites 300 wide and glyphs 100 wide, the glyph page gets a U scale of 0.25 and an offset
  // of 0.75, so its own U of 0 to 1 lands on 0.75 to 1.
  _glyphPage = {static_cast<float>(glyphs.Width()) / width, static_cast<float>(glyphs.Height()) / height,
                static_cast<float>(sprites.Width()) / width, 0.0f};
  gl.GenTextures(1, &_texture);
  gl.BindTexture(GL_TEXTURE_2D, _texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // No initial contents: updates send each written region's rows with the empty rows around them,
  // and nothing samples anywhere else. Rows never written cost the driver no memory either.
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

AtlasTexture::~AtlasTexture() { _gl.DeleteTextures(1, &_texture); }

void AtlasTexture::Update(AtlasImage& sprites, AtlasImage& glyphs) {
  if (!sprites.IsDirty() && !glyphs.IsDirty()) return;
  _gl.BindTexture(GL_TEXTURE_2D, _texture);
  // Rows are tightly packed single bytes; the default alignment of 4 would misread widths that are
  // not a multiple of 4.
  _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  UploadRows(sprites, 0);
  UploadRows(glyphs, sprites.Width());
}

void AtlasTexture::UploadRows(AtlasImage& image, int x) {
  if (!image.IsDirty()) return;
  // Whole rows, so the source needs no row-length setting.
  const int begin = image.DirtyBeginRow();
  const int rows = image.DirtyEndRow() - begin;
  const std::uint8_t* first = image.Data() + static_cast<std::size_t>(begin) * image.Width();
  _gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, begin, image.Width(), rows, GL_RED, GL_UNSIGNED_BYTE, first);
  // Cleared only after the upload, which still needs the dirty span.
  image.ClearDirty();
}

void AtlasTexture::Bind(int unit) const {
  _gl.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  _gl.BindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace Tolvane::App
