/*
 * Builds the vertex and index arrays for a frame's interface. A sprite becomes one quad or nine,
 * and each passes through AddQuad, which appends four vertices and six indices or drops a quad
 * that would not show. Append order is drawing order. Turn rewrites positions already stored, so a
 * caller notes the vertex count before adding an element and turns from there before adding the
 * next.
 */
#include "app/render/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace Tolvane::App {

namespace {

// Clamped before the cast, so a channel of 1.2 gives 255 instead of wrapping round; 0.5 gives 128.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void UiBatch::AddQuad(const PixelRect& rect, const UvRect& uv, Engine::Color color, AtlasPage page) {
  if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
  const auto base = static_cast<std::uint32_t>(_vertices.size());
  const std::uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
  const float p = static_cast<float>(page);
  // v1 goes with the bottom edge because v0 is the region's top row.
  _vertices.push_back({rect.x, rect.y, uv.u0, uv.v1, r, g, b, a, p});
  _vertices.push_back({rect.Right(), rect.y, uv.u1, uv.v1, r, g, b, a, p});
  _vertices.push_back({rect.Right(), rect.Top(), uv.u1, uv.v0, r, g, b, a, p});
  _vertices.push_back({rect.x, rect.Top(), uv.u0, uv.v0, r, g, b, a, p});
  for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) _indices.push_back(base + i);
}

void UiBatch::AddSprite(const PixelRect& rect, const AtlasSprite& sprite, Engine::Color color,
                        float borderScale) {
  if (sprite.border <= 0.0f) {
    AddQuad(rect, sprite.uv, color, AtlasPage::Sprites);
    return;
  }
  // Nine slices: columns and rows at the outer edges and at the border inside them.
  const float border = std::min({sprite.border * borderScale, rect.width * 0.5f, rect.height * 0.5f});
  // The border as a share of the region: 16 of 64 texels in a region 0.25 wide gives 0.0625. It
  // ignores borderScale, which changes the size on screen but not the texels sampled.
  const float du = (sprite.uv.u1 - sprite.uv.u0) * sprite.border / sprite.width;
  const float dv = (sprite.uv.v1 - sprite.uv.v0) * sprite.border / sprite.height;
  const float xs[4] = {rect.x, rect.x + border, rect.Right() - border, rect.Right()};
  const float ys[4] = {rect.Top(), rect.Top() - border, rect.y + border, rect.y};  // top to bottom
  const float us[4] = {sprite.uv.u0, sprite.uv.u0 + du, sprite.uv.u1 - du, sprite.uv.u1};
  const float vs[4] = {sprite.uv.v0, sprite.uv.v0 + dv, sprite.uv.v1 - dv, sprite.uv.v1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const PixelRect cell{xs[column], ys[row + 1], xs[column + 1] - xs[column], ys[row] - ys[row + 1]};
      AddQuad(cell, {us[column], vs[row], us[column + 1], vs[row + 1]}, color, AtlasPage::Sprites);
    }
  }
}

void UiBatch::Turn(std::size_t firstVertex, const Engine::UITurn& turn) {
  for (std::size_t i = firstVertex; i < _vertices.size(); ++i) {
    const Engine::Vector2 p = turn.Apply({_vertices[i].x, _vertices[i].y});
    _vertices[i].x = p.x;
    _vertices[i].y = p.y;
  }
}

}  // namespace Tolvane::App
