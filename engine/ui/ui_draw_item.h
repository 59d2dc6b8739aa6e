#pragma once
// One visible element as the renderer sees it: everything needed to draw it, with no knowledge of
// element types. The UI system lists them back to front.
#include <string_view>

#include "engine/math/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_alignment.h"

namespace Engine {

class Graphic;

enum class UIDrawKind { Image, Text };

struct UIDrawItem {
  UIDrawKind kind = UIDrawKind::Image;
  // Screen pixels, origin bottom left.
  Rect screenRect;
  // The element's colour with its control's state tint applied.
  Color color;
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

  const Graphic* source = nullptr;
};

}  // namespace Engine
