#include "app/atlas_texture.h"

#include <algorithm>
#include <cstddef>

namespace Tolvane::App {

AtlasTexture::AtlasTexture(const GlApi& gl, const AtlasImage& sprites, const AtlasImage& glyphs)
    : _gl(gl),
      _width(sprites.Width() + glyphs.Width()),
      _height(std::max(sprites.Height(), glyphs.Height())) {
  const float width = static_cast<float>(_width), height = static_cast<float>(_height);
  _spritePage = {static_cast<float>(sprites.Width()) / width, static_cast<float>(sprites.Height()) / height,
                 0.0f, 0.0f};
  _glyphPage = {static_cast<float>(glyphs.Width()) / width, static_cast<float>(glyphs.Height()) / height,
                static_cast<float>(sprites.Width()) / width, 0.0f};
  gl.GenTextures(1, &_texture);
  gl.BindTexture(GL_TEXTURE_2D, _texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Starts fully transparent; the atlases are sent whole on the first update.
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(_width) * _height * 4, 0);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

AtlasTexture::~AtlasTexture() { _gl.DeleteTextures(1, &_texture); }

void AtlasTexture::Update(AtlasImage& sprites, AtlasImage& glyphs) {
  if (!sprites.IsDirty() && !glyphs.IsDirty()) return;
  _gl.BindTexture(GL_TEXTURE_2D, _texture);
  _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  UploadRows(sprites, 0);
  UploadRows(glyphs, sprites.Width());
}

void AtlasTexture::UploadRows(AtlasImage& image, int x) {
  if (!image.IsDirty()) return;
  // Whole rows, so the source needs no row-length setting.
  const int begin = image.DirtyBeginRow();
  const int rows = image.DirtyEndRow() - begin;
  const std::size_t pixels = static_cast<std::size_t>(image.Width()) * rows;
  const std::uint8_t* first =
      image.Data() + static_cast<std::size_t>(begin) * image.Width() * image.Channels();
  if (image.Channels() == 1) {
    _expanded.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
      std::uint8_t* out = &_expanded[i * 4];
      out[0] = out[1] = out[2] = 255;
      out[3] = first[i];
    }
    first = _expanded.data();
  }
  _gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, begin, image.Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE, first);
  image.ClearDirty();
}

void AtlasTexture::Bind(int unit) const {
  _gl.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  _gl.BindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace Tolvane::App
