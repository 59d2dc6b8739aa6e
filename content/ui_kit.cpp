/*
 * Composes the screens' widgets from a few small builders. Element and FullArea make a child with
 * its UIRect, Picture and Label hang an image or a text on it, and the larger builders stack such
 * children from back to front, so the order of creation is the order of drawing. In the pressable
 * widgets the Button sits on the outer object and tints the image of a "Face" child. That image is
 * added directly, not through Picture, because Picture turns touches off.
 */
#include "content/ui_kit.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/ui_rect.h"

namespace Tolvane::Content::Ui {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// How far a button's lip shows below its face. Card and panel shades drop 1.5 times as far (21
// units), round buttons' lips 0.7 times (9.8).
constexpr float LipHeight = 14.0f;

}  // namespace

// Scales the three colour channels and keeps alpha, so a translucent colour stays as translucent.
// Nothing is clamped: `by` is meant to lie between 0 and 1.
Color Darker(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

SceneObject& Element(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 offset) {
  SceneObject& o = parent.CreateChild(std::move(name));
  // PinIconLeft finds this UIRect again through GetComponent, so an element must not go without
  // one.
  o.AddComponent<Engine::UIRect>().PinTo(anchor, size, offset);
  return o;
}

SceneObject& FullArea(SceneObject& parent, std::string name) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.AddComponent<Engine::UIRect>().FillParent();
  return o;
}

Engine::Image& Picture(SceneObject& o, std::string sprite, Color color) {
  auto& image = o.AddComponent<Engine::Image>(Engine::Sprite{std::move(sprite)});
  image.SetColor(color);
  // Lets a touch pass through decoration to the button face or backdrop behind it.
  image.SetRaycastTarget(false);
  return image;
}

namespace {

// Bold capitals run about three quarters of the size wide, kana and CJK ideographs the full size.
// Counted by character, not byte, so a caption in another script is not guessed three times too wide.
float CaptionWidthGuess(std::string_view caption, float fontSize) {
  // Summed in ems, then scaled. "PLAY" at size 72 gives 4 x 0.75 x 72 = 216 units; two kana take
  // six bytes, of which only the two lead bytes count, giving 144.
  float ems = 0.0f;
  for (const char c : caption) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: its character is counted
    // Lead bytes E3..ED start U+3000..U+DFFF: CJK punctuation, kana, ideographs, Hangul.
    ems += byte >= 0xE3 && byte <= 0xED ? 1.0f : 0.75f;
  }
  return ems * fontSize;
}

}  // namespace

Engine::Text& Label(SceneObject& parent, std::string name, std::string text, float size, Color color,
                    Vector2 anchor, Vector2 areaSize, Vector2 offset) {
  SceneObject& o = parent.CreateChild(std::move(name));
  auto& rect = o.AddComponent<Engine::UIRect>();
  // A zero width, the default, means "fill the parent"; anchor and offset are then ignored.
  if (areaSize.x > 0.0f) {
    rect.PinTo(anchor, areaSize, offset);
  } else {
    rect.FillParent();
  }
  auto& label = o.AddComponent<Engine::Text>(std::move(text));
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetBold(true);
  return label;
}

Engine::Image& Backdrop(SceneObject& parent) {
  SceneObject& o = FullArea(parent, "Backdrop");
  auto& image = o.AddComponent<Engine::Image>();
  image.SetColor(Palette::Dim);
  return image;  // a raycast target: it swallows every touch that no control above takes
}

SceneObject& Card(SceneObject& parent, std::string name, Vector2 size, Vector2 offset,
                  const std::string& title, Color ribbon) {
  SceneObject& card = Element(parent, std::move(name), {0.5f, 0.5f}, size, offset);
  // Made before the face, so that only the strip hanging below the card is seen. What the caller
  // adds to the returned card comes later still and lies on top.
  Picture(Element(card, "Shade", {0.5f, 0.5f}, size, {0.0f, -LipHeight * 1.5f}), "rounded",
          {0.0f, 0.0f, 0.0f, 0.25f});
  Picture(Element(card, "Face", {0.5f, 0.5f}, size), "rounded", Palette::Paper);
  // Pinned by its centre to the card's top edge, so 75 of its 150 units stand above the card. It
  // ends 60 units short of the card on either side.
  SceneObject& banner = Element(card, "Ribbon", {0.5f, 1.0f}, {size.x - 120.0f, 150.0f}, {0.0f, 0.0f});
  Picture(banner, "rounded", ribbon);
  Engine::Text& caption = Label(banner, "Title", title, FontSize::Title, Palette::White);
  caption.SetOutline(true, Darker(ribbon, 0.5f));
  return card;
}

SceneObject& Panel(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 offset,
                   Color face) {
  // Layered as in Card: shade first, face over it, the caller's content last.
  SceneObject& panel = Element(parent, std::move(name), anchor, size, offset);
  Picture(Element(panel, "Shade", {0.5f, 0.5f}, size, {0.0f, -LipHeight * 1.5f}), "rounded",
          {0.0f, 0.0f, 0.0f, 0.25f});
  Picture(Element(panel, "Face", {0.5f, 0.5f}, size), "rounded", face);
  return panel;
}

Engine::Slider& Bar(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 offset,
                    Color track, Color fill) {
  SceneObject& o = Element(parent, std::move(name), anchor, size, offset);
  Picture(o, "rounded", track);
  SceneObject& area = FullArea(o, "FillArea");
  // Keeps an 8-unit rim of track visible round the fill. The slider moves the fill within this
  // area, so a 600 x 60 bar has 584 x 44 to fill when full.
  area.GetComponent<Engine::UIRect>()->FillParent(8.0f, 8.0f, 8.0f, 8.0f);
  SceneObject& fillObject = FullArea(area, "Fill");
  Picture(fillObject, "rounded", fill);
  auto& slider = o.AddComponent<Engine::Slider>();
  slider.SetFillRect(fillObject.GetComponent<Engine::UIRect>());
  slider.SetInteractable(false);
  return slider;
}

ButtonParts ChunkyButton(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 offset,
                         Color face, std::string caption, float fontSize, std::string icon) {
  // The lip lives inside the button's object, so hiding or pulsing the button takes it along.
  SceneObject& o = Element(parent, std::move(name), anchor, size, offset);
  Picture(Element(o, "Lip", {0.5f, 0.5f}, size, {0.0f, -LipHeight}), "rounded", Darker(face));
  SceneObject& faceObject = FullArea(o, "Face");
  // Stays a raycast target, unlike the lip, icon and caption: this is the part that takes the
  // press.
  auto& image = faceObject.AddComponent<Engine::Image>(Engine::Sprite{"rounded"});
  image.SetColor(face);
  auto& button = o.AddComponent<Engine::Button>();
  button.SetTargetGraphic(&image);
  ButtonParts parts{&o, &button, nullptr};
  float textShift = 0.0f;
  // Leaves a margin of 20 units on either side.
  float textRoom = size.x - 40.0f;
  if (!icon.empty()) {
    // Icon and caption centred together. A caption longer than the room beside the icon wraps
    // in that room, so the pair never leaves the button.
    const float side = std::min(size.y - 50.0f, 110.0f);
    const float gap = 0.3f * side;
    // For a 600 x 160 button with "PLAY" at size 72: side 110, gap 33, room 417, text 216, total
    // 359. The icon's centre lands at -124.5 and the caption's at 71.5, so the pair spans -179.5
    // to 179.5.
    textRoom -= side + gap;
    const float textWidth = std::min(CaptionWidthGuess(caption, fontSize), textRoom);
    const float total = side + gap + textWidth;
    textShift = total * 0.5f - textWidth * 0.5f;
    SceneObject& iconObject =
        Element(faceObject, "Icon", {0.5f, 0.5f}, {side, side}, {-total * 0.5f + side * 0.5f, 0.0f});
    Picture(iconObject, std::move(icon), Palette::White);
    parts.icon = &iconObject;
  }
  // The caption is moved from here, so the width guess above has to come first.
  if (!caption.empty()) {
    parts.label = &Label(faceObject, "Caption", std::move(caption), fontSize, Palette::White, {0.5f, 0.5f},
                         {textRoom, size.y}, {textShift, 0.0f});
    parts.label->SetOutline(true, Darker(face, 0.45f));
  }
  return parts;
}

// Places both parts from the button's left edge. With a 600 x 160 button and a 110 icon, the inset
// is 37.5, the icon ends at 147.5, and the caption gets 415 units centred at 355, which leaves
// 37.5 free on the right. Without an icon or a label it does nothing.
void PinIconLeft(const ButtonParts& parts) {
  if (!parts.icon || !parts.label) return;
  const Vector2 size = parts.object->GetComponent<Engine::UIRect>()->SizeDelta();
  const float side = parts.icon->GetComponent<Engine::UIRect>()->SizeDelta().x;
  const float inset = 0.35f * (size.y - side) + 20.0f;
  parts.icon->GetComponent<Engine::UIRect>()->PinTo({0.0f, 0.5f}, {side, side}, {inset + side * 0.5f, 0.0f});
  const float left = inset + side;
  parts.label->GetSceneObject().GetComponent<Engine::UIRect>()->PinTo(
      {0.0f, 0.5f}, {size.x - left - inset, size.y}, {left + (size.x - left - inset) * 0.5f, 0.0f});
}

// `side` has to match the tile's own size: the face stretches with the tile, while the lip is cut
// to `side`.
Engine::Button& TileFace(SceneObject& tile, float side) {
  Picture(Element(tile, "Lip", {0.5f, 0.5f}, {side, side}, {0.0f, -12.0f}), "rounded",
          Darker(Palette::Field));
  SceneObject& faceObject = FullArea(tile, "Face");
  auto& face = faceObject.AddComponent<Engine::Image>(Engine::Sprite{"rounded"});
  face.SetColor(Palette::Field);
  auto& button = tile.AddComponent<Engine::Button>();
  button.SetTargetGraphic(&face);
  return button;
}

// The parts carry no label, so PinIconLeft leaves a round button as it is.
ButtonParts IconButton(SceneObject& parent, std::string name, Vector2 anchor, float diameter, Vector2 offset,
                       Color face, std::string icon) {
  SceneObject& o = Element(parent, std::move(name), anchor, {diameter, diameter}, offset);
  Picture(Element(o, "Lip", {0.5f, 0.5f}, {diameter, diameter}, {0.0f, -LipHeight * 0.7f}), "circle",
          Darker(face));
  SceneObject& faceObject = FullArea(o, "Face");
  auto& image = faceObject.AddComponent<Engine::Image>(Engine::Sprite{"circle"});
  image.SetColor(face);
  auto& button = o.AddComponent<Engine::Button>();
  button.SetTargetGraphic(&image);
  Picture(Element(faceObject, "Icon", {0.5f, 0.5f}, {diameter * 0.56f, diameter * 0.56f}), std::move(icon),
          Palette::White);
  return {&o, &button, nullptr};
}

Engine::Ref<UI::CustomToggle> SwitchRow(SceneObject& card, const std::string& caption,
                                                const char* name, float y, float height) {
  const Vector2 centre{0.5f, 0.5f};
  SceneObject& row = Element(card, std::string(name) + "Row", centre, {740.0f, height}, {0.0f, y});
  Picture(row, "rounded", Palette::Field);
  Engine::Text& label =
      Label(row, "Caption", caption, FontSize::Body, Palette::Ink, {0.0f, 0.5f}, {400.0f, height}, {250.0f, 0.0f});
  label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  // The switch is a square 4/3 of the row's height, and its offset leaves a sixth of the height
  // free at the right end. At 120 units: side 160, centre 100 from the edge, margin 20. The
  // caption ends 450 units into the 740-wide row, so the two stay apart up to a height of about
  // 193.
  const float side = height * 4.0f / 3.0f;
  SceneObject& o = Element(row, name, {1.0f, 0.5f}, {side, side}, {-height * 5.0f / 6.0f, 0.0f});
  // Added directly rather than through Picture, so that the switch can be touched.
  auto& image = o.AddComponent<Engine::Image>(Engine::Sprite{"switch_off"});
  image.SetColor(Palette::Go);
  auto& toggle = o.AddComponent<UI::CustomToggle>();
  toggle.SetContent({false, Engine::Sprite{"switch_on"}, Engine::Sprite{"switch_off"}, &image, Palette::Go,
                     Palette::Muted});
  return &toggle;
}

}  // namespace Tolvane::Content::Ui
