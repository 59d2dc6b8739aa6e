#pragma once
// Turns the interface's draw list into quads: images take their sprite from the sprite library
// (named by the sprite's texture; an empty name is plain colour), texts are set with the font,
// a focused field's caret is a thin bar, outlines are the text drawn around itself.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/sprite_library.h"
#include "app/render/text_painter.h"
#include "app/render/ui_batch.h"
#include "engine/ui/ui_draw_item.h"

namespace Tolvane::App {

class UiPainter {
 public:
  UiPainter(SpriteLibrary& sprites, TextPainter& text) : _sprites(sprites), _text(text) {}

  void Paint(const std::vector<Engine::UIDrawItem>& items, UiBatch& batch);
  void PaintImage(const Engine::UIDrawItem& item, UiBatch& batch);
  void PaintText(const Engine::UIDrawItem& item, UiBatch& batch);

 private:
  const AtlasSprite& SpriteFor(const Engine::Sprite& sprite);
  // The size at which `text` set on one line is no wider than `width` pixels.
  float FittingSize(std::string_view text, float width, const TextStyle& style);

  SpriteLibrary& _sprites;
  TextPainter& _text;
  std::set<std::string, std::less<>> _warned;  // missing sprite names already reported
};

}  // namespace Tolvane::App
