#pragma once
// The interface of one frame as textured, coloured quads in screen pixels (origin bottom left,
// y up), in drawing order. Quads sample either the sprite atlas or the glyph atlas.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/ui_draw_item.h"

namespace Tolvane::App {

struct PixelRect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;
  float Right() const { return x + width; }
  float Top() const { return y + height; }
};

// Texture coordinates of a region; v0 is the region's top row.
struct UvRect {
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 0.0f;
  float v1 = 0.0f;
};

// A picture in the sprite atlas; a border above zero makes it nine-sliced, the corners keeping
// their size while the middle stretches.
struct AtlasSprite {
  UvRect uv;
  float width = 0.0f;  // texels
  float height = 0.0f;
  float border = 0.0f;  // texels kept unstretched at each edge
};

enum class AtlasPage : std::uint8_t { Sprites = 0, Glyphs = 1 };

struct UiVertex {
  float x, y;
  float u, v;
  std::uint8_t r, g, b, a;
  float page;
};

class UiBatch {
 public:
  void Clear() {
    _vertices.clear();
    _indices.clear();
  }
  bool Empty() const { return _indices.empty(); }

  void AddQuad(const PixelRect& rect, const UvRect& uv, Engine::Color color, AtlasPage page);
  // Stretches a sprite over the rectangle; a sliced sprite keeps corners of border * borderScale
  // pixels (never more than half the rectangle).
  void AddSprite(const PixelRect& rect, const AtlasSprite& sprite, Engine::Color color, float borderScale);

  // Turns the vertices from `firstVertex` on (one element's quads) as `turn` says.
  void Turn(std::size_t firstVertex, const Engine::UITurn& turn);

  const std::vector<UiVertex>& Vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& Indices() const { return _indices; }

 private:
  std::vector<UiVertex> _vertices;
  std::vector<std::uint32_t> _indices;
};

}  // namespace Tolvane::App
