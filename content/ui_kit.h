#pragma once
// The look every screen shares, as builders: rounded panels and chunky buttons drawn from the
// interface's code-drawn sprites, one palette, one set of text sizes. Sizes are canvas units of the
// 1080x1920 portrait reference; every button is at least 120 units on each side.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/custom_toggle.h"

namespace Tolvane::Content::Ui {

// The anchor of an element placed from the middle of its parent, as most of the screens' are.
inline constexpr Engine::Vector2 Centre{0.5f, 0.5f};

namespace Palette {
inline constexpr Engine::Color Ink{0.11f, 0.13f, 0.22f};
inline constexpr Engine::Color Muted{0.45f, 0.48f, 0.58f};
inline constexpr Engine::Color Paper{0.98f, 0.98f, 1.0f};
inline constexpr Engine::Color Field{0.93f, 0.94f, 0.98f};
inline constexpr Engine::Color Go{0.22f, 0.78f, 0.42f};
inline constexpr Engine::Color Boost{1.0f, 0.58f, 0.16f};
inline constexpr Engine::Color Accent{0.50f, 0.36f, 0.96f};
inline constexpr Engine::Color Danger{0.94f, 0.31f, 0.33f};
inline constexpr Engine::Color Gold{1.0f, 0.80f, 0.22f};
inline constexpr Engine::Color Pill{0.08f, 0.10f, 0.18f, 0.55f};
inline constexpr Engine::Color Dim{0.04f, 0.05f, 0.10f, 0.70f};
inline constexpr Engine::Color White{1.0f, 1.0f, 1.0f};
}  // namespace Palette

namespace FontSize {
inline constexpr float Caption = 96.0f;
inline constexpr float Title = 80.0f;
inline constexpr float Button = 72.0f;
inline constexpr float Body = 56.0f;
inline constexpr float Small = 44.0f;
}  // namespace FontSize

// A shade of the colour, for lips and outlines.
Engine::Color Darker(Engine::Color c, float by = 0.72f);

// Pinned to `anchor` of the parent (0,0 bottom left, 1,1 top right) with its centre at `offset`.
Engine::SceneObject& Element(Engine::SceneObject& parent, std::string name, Engine::Vector2 anchor,
                             Engine::Vector2 size, Engine::Vector2 offset = {});
// Stretched over the parent.
Engine::SceneObject& FullArea(Engine::SceneObject& parent, std::string name);
// An image that never takes a touch.
Engine::Image& Picture(Engine::SceneObject& o, std::string sprite, Engine::Color color);
// A line of text filling its own element.
Engine::Text& Label(Engine::SceneObject& parent, std::string name, std::string text, float size,
                    Engine::Color color, Engine::Vector2 anchor = {0.5f, 0.5f}, Engine::Vector2 areaSize = {},
                    Engine::Vector2 offset = {});
// A full-screen dim that takes every touch, so nothing below an overlay can be pressed.
Engine::Image& Backdrop(Engine::SceneObject& parent);
// A white card with a coloured title ribbon at its top.
Engine::SceneObject& Card(Engine::SceneObject& parent, std::string name, Engine::Vector2 size,
                          Engine::Vector2 offset, const std::string& title, Engine::Color ribbon);

// A rounded panel with a soft shadow, without a title.
Engine::SceneObject& Panel(Engine::SceneObject& parent, std::string name, Engine::Vector2 anchor,
                           Engine::Vector2 size, Engine::Vector2 offset, Engine::Color face);
// A progress bar that only shows a value (it takes no touch): a rounded track and a fill growing
// from its left end.
Engine::Slider& Bar(Engine::SceneObject& parent, std::string name, Engine::Vector2 anchor,
                    Engine::Vector2 size, Engine::Vector2 offset, Engine::Color track, Engine::Color fill);

struct ButtonParts {
  Engine::SceneObject* object = nullptr;
  Engine::Button* button = nullptr;
  Engine::Text* label = nullptr;        // null without a caption
  Engine::SceneObject* icon = nullptr;  // null without an icon
};
// A rounded button with a darker lip below it, a caption and optionally an icon left of it.
ButtonParts ChunkyButton(Engine::SceneObject& parent, std::string name, Engine::Vector2 anchor,
                         Engine::Vector2 size, Engine::Vector2 offset, Engine::Color face,
                         std::string caption, float fontSize, std::string icon = {});
// For a caption the game rewrites (an amount): the icon moves to the button's left end and the
// caption is centred in the rest, so no length of text runs into the icon.
void PinIconLeft(const ButtonParts& parts);
// Makes the square element `tile` (`side` units a side) a pressable tile: a darker lip below,
// the rounded face in the field colour and the button that tints it. What shows on the tile goes
// on top; anything made under `tile` before this call stays behind the lip.
Engine::Button& TileFace(Engine::SceneObject& tile, float side);
// A round button showing one icon.
ButtonParts IconButton(Engine::SceneObject& parent, std::string name, Engine::Vector2 anchor, float diameter,
                       Engine::Vector2 offset, Engine::Color face, std::string icon);

// A settings row `height` units tall: its caption on the left, an on/off switch named `name` on the
// right, green when on and grey when off (the pause menu's rows are smaller than the settings').
Engine::Ref<UI::CustomToggle> SwitchRow(Engine::SceneObject& card, const std::string& caption,
                                                const char* name, float y, float height);

}  // namespace Tolvane::Content::Ui
