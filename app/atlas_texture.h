#pragma once
// The GPU side of an atlas: a texture that receives the rows changed since the last upload.
#include "app/atlas_image.h"
#include "app/gl_api.h"

namespace Tolvane::App {

class AtlasTexture {
 public:
  AtlasTexture(const GlApi& gl, const AtlasImage& image);
  AtlasTexture(const AtlasTexture&) = delete;
  AtlasTexture& operator=(const AtlasTexture&) = delete;
  ~AtlasTexture();

  // Sends the changed rows, if any, and marks the image clean.
  void Update(AtlasImage& image);
  void Bind(int unit) const;

 private:
  const GlApi& _gl;
  GLuint _texture = 0;
  GLenum _format;
};

}  // namespace Tolvane::App
