#pragma once
// An axis-aligned rectangle: x and y name the bottom-left corner (y grows upwards).
#include <algorithm>

#include "engine/math/vector2.h"

namespace Engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  // The rectangle spanned by two corners, in either order.
  static Rect FromCorners(Vector2 a, Vector2 b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
  }

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }

  // Edges count as inside, so a touch on the border of two elements reaches the upper one.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Rect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
