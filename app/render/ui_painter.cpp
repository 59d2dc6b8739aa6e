/*
 * Walks the draw list in order and appends quads to the batch, so later items cover earlier ones.
 * Images go through the sprite library to a nine-sliced sprite or a single quad; texts go to the
 * text painter, with an outline beneath and a caret on top where the item asks for them. Any turn
 * is applied last, to the vertices that item added.
 */
#include "app/render/ui_painter.h"

#include <algorithm>
#include <iostream>

#include "app/interface/utf8.h"

namespace Tolvane::App {

namespace {

PixelRect ToPixels(const Engine::Rect& r) { return {r.x, r.y, r.width, r.height}; }

HorizontalAlign ToAlign(Engine::HorizontalAlignment a) {
  switch (a) {
    case Engine::HorizontalAlignment::Left:
      return HorizontalAlign::Left;
    case Engine::HorizontalAlignment::Right:
      return HorizontalAlign::Right;
    case Engine::HorizontalAlignment::Center:
      break;
  }
  return HorizontalAlign::Center;
}

VerticalAlign ToAlign(Engine::VerticalAlignment a) {
  switch (a) {
    case Engine::VerticalAlignment::Top:
      return VerticalAlign::Top;
    case Engine::VerticalAlignment::Bottom:
      return VerticalAlign::Bottom;
    case Engine::VerticalAlignment::Middle:
      break;
  }
  return VerticalAlign::Middle;
}

// Byte offset of the code point with that index (the end when the text is shorter).
std::size_t ByteOffsetOf(std::string_view text, int codepointIndex) {
  // Counts code points, not bytes: in "aéb" index 2 gives offset 3, as the é takes two bytes.
  std::size_t offset = 0;
  for (int i = 0; i < codepointIndex && offset < text.size(); ++i) Utf8::Next(text, offset);
  return offset;
}

bool IsFullRect(const Engine::Rect& uv) {
  return uv.x == 0.0f && uv.y == 0.0f && uv.width == 1.0f && uv.height == 1.0f;
}

}  // namespace

void UiPainter::Paint(const std::vector<Engine::UIDrawItem>& items, UiBatch& batch) {
  for (const Engine::UIDrawItem& item : items) {
    // Taken before painting, so that the turn below moves this item's vertices and leaves earlier
    // ones alone.
    const std::size_t first = batch.Vertices().size();
    if (item.kind == Engine::UIDrawKind::Image) {
      PaintImage(item, batch);
    } else {
      PaintText(item, batch);
    }
    if (!item.turn.IsNone()) batch.Turn(first, item.turn);
  }
}

const AtlasSprite& UiPainter::SpriteFor(const Engine::Sprite& sprite) {
  if (sprite.IsEmpty()) return _sprites.White();
  if (const AtlasSprite* found = _sprites.Find(sprite.texture)) return *found;
  // insert reports true only for a name not yet in the set, so a missing sprite is logged once and
  // not every frame.
  if (_warned.insert(sprite.texture).second) {
    std::cerr << "tolvane: no sprite named '" << sprite.texture << "'; drawn as plain colour\n";
  }
  return _sprites.White();
}

void UiPainter::PaintImage(const Engine::UIDrawItem& item, UiBatch& batch) {
  const PixelRect rect = ToPixels(item.screenRect);
  const AtlasSprite& atlas = item.sprite ? SpriteFor(*item.sprite) : _sprites.White();
  if (!item.sprite || IsFullRect(item.sprite->uv)) {
    // Borders are in texels at the reference resolution, so corners scale with the canvas.
    batch.AddSprite(rect, atlas, item.color, item.canvasScale);
    return;
  }
  // A part of the sprite: its uv (origin bottom left) inside the sprite's atlas region (v0 at the top).
  const Engine::Rect& part = item.sprite->uv;
  const float du = atlas.uv.u1 - atlas.uv.u0, dv = atlas.uv.v1 - atlas.uv.v0;
  // v runs downwards and the part's y upwards, so the two swap: the bottom half (y 0, height 0.5)
  // of a region with v from 0 to 1 samples v from 0.5 to 1.
  const UvRect uv{atlas.uv.u0 + part.x * du, atlas.uv.v1 - part.YMax() * dv, atlas.uv.u0 + part.XMax() * du,
                  atlas.uv.v1 - part.y * dv};
  batch.AddQuad(rect, uv, item.color, AtlasPage::Sprites);
}

// Scales the size by the ratio of widths: text 300 pixels wide at size 40, in a width of 200, gets
// about 25.9. Text that measures zero returns before the division.
float UiPainter::FittingSize(std::string_view text, float width, const TextStyle& style) {
  const float measured = _text.MeasureWidth(text, style.size, style.face);
  if (measured <= width || measured <= 0.0f) return style.size;
  // Glyph sizes are whole pixels, so a little room is kept for the rounding.
  return style.size * width / measured * 0.97f;
}

void UiPainter::PaintText(const Engine::UIDrawItem& item, UiBatch& batch) {
  const PixelRect rect = ToPixels(item.screenRect);
  TextStyle style;
  style.size = item.fontSize;
  style.color = item.color;
  style.horizontal = ToAlign(item.horizontal);
  style.vertical = ToAlign(item.vertical);
  style.face = item.bold ? FontFace::Bold : FontFace::Regular;
  // Comes before the outline and the caret, since both take their thickness from the final size.
  if (item.shrinkToFit) style.size = FittingSize(item.text, rect.width, style);
  if (item.outline && !item.text.empty()) {
    TextStyle around = style;
    around.color = item.outlineColor;
    // The outline fades along with its text.
    around.color.a *= item.color.a;
    around.outline = std::max(1.0f, style.size * 0.06f);
    _text.Draw(batch, item.text, rect, around);
  }
  _text.Draw(batch, item.text, rect, style);
  if (item.caretIndex >= 0) {
    // Needs the same rectangle and style as the Draw above, or the caret would stand beside
    // different line breaks or glyph sizes. A negative caretIndex means no caret.
    const CaretPlace caret = _text.CaretAt(item.text, ByteOffsetOf(item.text, item.caretIndex), rect, style);
    const float width = std::max(2.0f, style.size * 0.07f);
    const float height = caret.height * 0.9f;
    batch.AddQuad({caret.x - width * 0.5f, caret.bottom + (caret.height - height) * 0.5f, width, height},
                  _sprites.White().uv, item.color, AtlasPage::Sprites);
  }
}

}  // namespace Tolvane::App
