#pragma once
// A picture for an image: the texture the renderer loads by key and the part of it to show.
#include <string>

#include "engine/ui/rect.h"

namespace Engine {

struct Sprite {
  // Empty: the image is a plain quad in its colour.
  std::string texture;
  // Texture coordinates 0..1, origin bottom left.
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};

  bool IsEmpty() const { return texture.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace Engine
