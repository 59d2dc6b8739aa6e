#pragma once
// The GPU side of the interface's atlases: one single-channel texture holding the sprite atlas on
// the left and the glyph atlas on the right, both coverage only, so every interface pixel takes a
// single texture read and the whole interface still draws in one call. One byte a texel keeps the
// texture (and the driver's copies of it) a quarter of what RGBA would take.
//
// The texture holds only the atlases' top rows, as many as they have used so far: a driver fills
// a new texture's storage the moment it is made (Mesa's zeroes all of it), and the first screens
// use a few hundred of the atlases' rows. It doubles when a row below it is written, up to the
// atlases' full height. Its height is always the full height halved a whole number of times, so
// every texel position comes out exactly as it would in the full-height texture.

#include "app/render/atlas_image.h"
#include "app/render/gl_api.h"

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

  // Sends the rows changed in either atlas, if any, and marks them clean; grows the texture first
  // when they reach below it.
  void Update(AtlasImage& sprites, AtlasImage& glyphs);
  void Bind(int unit) const;

  // Where each atlas lies in the texture; they change when Update grows it.
  PageUvTransform SpritePage() const { return _spritePage; }
  PageUvTransform GlyphPage() const { return _glyphPage; }
  int Height() const { return _height; }

 private:
  // Gives the texture new, empty storage of that many rows.
  void Allocate(int height);
  void UploadRows(const AtlasImage& image, int x, int begin, int end);

  const GlApi& _gl;
  GLuint _texture = 0;
  int _width = 0;
  int _height = 0;
  int _fullHeight = 0;
  int _spriteWidth = 0;
  int _spriteHeight = 0;
  int _glyphWidth = 0;
  int _glyphHeight = 0;
  // Rows of each atlas sent so far, from the top.
  int _spriteRows = 0;
  int _glyphRows = 0;
  PageUvTransform _spritePage;
  PageUvTransform _glyphPage;
};

}  // namespace Tolvane::App
