#pragma once
// One visible element as the renderer sees it: everything needed to draw it, with no knowledge of
// element types. The UI system lists them back to front.
#include <cmath>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_alignment.h"

namespace Engine {

class Graphic;

enum class UIDrawKind { Image, Text };

// How an element's picture is turned on screen: a point p of its unturned screen rectangle is drawn
// at R(degrees) p + offset, R turning counterclockwise. Elements turn with the z angle of their
// objects' local rotations, each about its own pivot, and their children with them. Only drawing
// turns: hit tests and layout keep to the unturned rectangles.
struct UITurn {
  float degrees = 0.0f;
  Vector2 offset;

  bool IsNone() const { return degrees == 0.0f && offset.x == 0.0f && offset.y == 0.0f; }
  Vector2 Apply(Vector2 p) const { return Rotate(p, degrees) + offset; }
  // This turn after `inner` (inner first).
  UITurn After(const UITurn& inner) const {
    return {degrees + inner.degrees, Rotate(inner.offset, degrees) + offset};
  }
  // A turn by `degrees` about `pivot`.
  static UITurn About(Vector2 pivot, float degrees) { return {degrees, pivot - Rotate(pivot, degrees)}; }

 private:
  static Vector2 Rotate(Vector2 p, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f, c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
  }
};

struct UIDrawItem {
  UIDrawKind kind = UIDrawKind::Image;
  // Screen pixels, origin bottom left.
  Rect screenRect;
  // The element's colour with its control's state tint applied.
  Color color;
  UITurn turn;
  // Screen pixels per canvas unit, for sizes the renderer derives (outline width and the like).
  float canvasScale = 1.0f;

  // Images. Points into the element; valid until the element changes or is destroyed.
  const Sprite* sprite = nullptr;

  // Texts. The string points into the element, like the sprite.
  std::string_view text;
  // Screen pixels.
  float fontSize = 0.0f;
  HorizontalAlignment horizontal = HorizontalAlignment::Center;
  VerticalAlignment vertical = VerticalAlignment::Middle;
  bool bold = false;
  bool outline = false;
  Color outlineColor = Color::Black();
  // A caret is drawn before the character (code point) with this index; -1 for none.
  int caretIndex = -1;
  // Drawn smaller where it is wider than screenRect (see Text::ShrinkToFit).
  bool shrinkToFit = false;

  const Graphic* source = nullptr;
};

}  // namespace Engine
