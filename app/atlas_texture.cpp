#include "app/atlas_texture.h"

namespace Tolvane::App {

AtlasTexture::AtlasTexture(const GlApi& gl, const AtlasImage& image)
    : _gl(gl), _format(image.Channels() == 4 ? GL_RGBA : GL_RED) {
  const GLint internal = image.Channels() == 4 ? GL_RGBA8 : GL_R8;
  gl.GenTextures(1, &_texture);
  gl.BindTexture(GL_TEXTURE_2D, _texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, image.Width(), image.Height(), 0, _format, GL_UNSIGNED_BYTE,
                nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

AtlasTexture::~AtlasTexture() { _gl.DeleteTextures(1, &_texture); }

void AtlasTexture::Update(AtlasImage& image) {
  if (!image.IsDirty()) return;
  _gl.BindTexture(GL_TEXTURE_2D, _texture);
  _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Whole rows, so the source needs no row-length setting.
  const int begin = image.DirtyBeginRow();
  const int rows = image.DirtyEndRow() - begin;
  const std::uint8_t* first =
      image.Data() + static_cast<std::size_t>(begin) * image.Width() * image.Channels();
  _gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, image.Width(), rows, _format, GL_UNSIGNED_BYTE, first);
  image.ClearDirty();
}

void AtlasTexture::Bind(int unit) const {
  _gl.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  _gl.BindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace Tolvane::App
