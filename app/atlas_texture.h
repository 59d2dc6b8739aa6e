#pragma once
// The GPU side of the interface's atlases: one single-channel texture holding the sprite atlas on
// the left and the glyph atlas on the right, both coverage only, so every interface pixel takes a
// single texture read and the whole interface still draws in one call. One byte a texel keeps the
// texture (and the driver's copies of it) a quarter of what RGBA would take.

#include "app/atlas_image.h"
#include "app/gl_api.h"

namespace Tolvane::App {

// Maps a page's own texture coordinates into the shared texture: uv * scale + offset.
struct PageUvTransform {
  float scaleU = 1.0f;
  float scaleV = 1.0f;
  float offsetU = 0.0f;
  float offsetV = 0.0f;
};

class AtlasTexture {
 public:
  // Both atlases have one channel; throws std::invalid_argument otherwise.
  AtlasTexture(const GlApi& gl, const AtlasImage& sprites, const AtlasImage& glyphs);
  AtlasTexture(const AtlasTexture&) = delete;
  AtlasTexture& operator=(const AtlasTexture&) = delete;
  ~AtlasTexture();

  // Sends the rows changed in either atlas, if any, and marks them clean.
  void Update(AtlasImage& sprites, AtlasImage& glyphs);
  void Bind(int unit) const;

  PageUvTransform SpritePage() const { return _spritePage; }
  PageUvTransform GlyphPage() const { return _glyphPage; }

 private:
  void UploadRows(AtlasImage& image, int x);

  const GlApi& _gl;
  GLuint _texture = 0;
  int _width = 0;
  int _height = 0;
  PageUvTransform _spritePage;
  PageUvTransform _glyphPage;
};

}  // namespace Tolvane::App
