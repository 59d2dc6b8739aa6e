#include "content/ui_kit.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"

namespace Tolvane::Content::Ui {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

Color Darker(Color c, float by = 0.72f) { return {c.r * by, c.g * by, c.b * by, c.a}; }

constexpr float LipHeight = 14.0f;

}  // namespace

SceneObject& Element(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 offset) {
  SceneObject& o = parent.CreateChild(std::move(name));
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
  image.SetRaycastTarget(false);
  return image;
}

Engine::Text& Label(SceneObject& parent, std::string name, std::string text, float size, Color color,
                    Vector2 anchor, Vector2 areaSize, Vector2 offset) {
  SceneObject& o = parent.CreateChild(std::move(name));
  auto& rect = o.AddComponent<Engine::UIRect>();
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
  Picture(Element(card, "Shade", {0.5f, 0.5f}, size, {0.0f, -LipHeight * 1.5f}), "rounded",
          {0.0f, 0.0f, 0.0f, 0.25f});
  Picture(Element(card, "Face", {0.5f, 0.5f}, size), "rounded", Palette::Paper);
  SceneObject& banner = Element(card, "Ribbon", {0.5f, 1.0f}, {size.x - 120.0f, 150.0f}, {0.0f, 0.0f});
  Picture(banner, "rounded", ribbon);
  Engine::Text& caption = Label(banner, "Title", title, FontSize::Title, Palette::White);
  caption.SetOutline(true, Darker(ribbon, 0.5f));
  return card;
}

ButtonParts ChunkyButton(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 offset,
                         Color face, std::string caption, float fontSize, std::string icon) {
  Picture(Element(parent, name + "Lip", anchor, size, {offset.x, offset.y - LipHeight}), "rounded",
          Darker(face));
  SceneObject& o = Element(parent, std::move(name), anchor, size, offset);
  auto& image = o.AddComponent<Engine::Image>(Engine::Sprite{"rounded"});
  image.SetColor(face);
  auto& button = o.AddComponent<Engine::Button>();
  button.SetTargetGraphic(&image);
  ButtonParts parts{&o, &button, nullptr};
  float textShift = 0.0f;
  if (!icon.empty()) {
    // Icon and caption centred together; bold capitals run about three quarters of the size wide.
    const float side = std::min(size.y - 50.0f, 110.0f);
    const float gap = 0.3f * side;
    const float textWidth = static_cast<float>(caption.size()) * fontSize * 0.75f;
    const float total = side + gap + textWidth;
    textShift = total * 0.5f - textWidth * 0.5f;
    Picture(Element(o, "Icon", {0.5f, 0.5f}, {side, side}, {-total * 0.5f + side * 0.5f, 0.0f}),
            std::move(icon), Palette::White);
  }
  if (!caption.empty()) {
    parts.label = &Label(o, "Caption", std::move(caption), fontSize, Palette::White, {0.5f, 0.5f},
                         {size.x - 40.0f, size.y}, {textShift, 0.0f});
    parts.label->SetOutline(true, Darker(face, 0.45f));
  }
  return parts;
}

ButtonParts IconButton(SceneObject& parent, std::string name, Vector2 anchor, float diameter, Vector2 offset,
                       Color face, std::string icon) {
  Picture(
      Element(parent, name + "Lip", anchor, {diameter, diameter}, {offset.x, offset.y - LipHeight * 0.7f}),
      "circle", Darker(face));
  SceneObject& o = Element(parent, std::move(name), anchor, {diameter, diameter}, offset);
  auto& image = o.AddComponent<Engine::Image>(Engine::Sprite{"circle"});
  image.SetColor(face);
  auto& button = o.AddComponent<Engine::Button>();
  button.SetTargetGraphic(&image);
  Picture(Element(o, "Icon", {0.5f, 0.5f}, {diameter * 0.56f, diameter * 0.56f}), std::move(icon),
          Palette::White);
  return {&o, &button, nullptr};
}

}  // namespace Tolvane::Content::Ui
