/*
 * Assembles the pause screen: a backdrop and a card with three buttons above three switches.
 * Switch builds one captioned row and returns a reference to its toggle; the buttons and toggles
 * are collected in a content struct, which the screen component receives at the end.
 */
#include "content/pause_screen.h"

#include <string>

#include "content/ui_kit.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/pause_screen.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;

// Offsets from this anchor are measured from the middle of the parent, with positive y upwards:
// RESUME at 380 is near the card's top, VIBRATION at -500 near its foot.
constexpr Vector2 Centre{0.5f, 0.5f};

Engine::Ref<UI::Custom::CustomToggle> Switch(SceneObject& card, const char* caption, const char* name,
                                             float y) {
  // The name serves twice: "SoundToggle" gives the row "SoundToggleRow" and the switch inside it
  // "SoundToggle".
  SceneObject& row = Ui::Element(card, std::string(name) + "Row", Centre, {740.0f, 150.0f}, {0.0f, y});
  Ui::Picture(row, "rounded", Palette::Field);
  Engine::Text& label = Ui::Label(row, "Caption", caption, FontSize::Body, Palette::Ink, {0.0f, 0.5f},
                                  {400.0f, 150.0f}, {250.0f, 0.0f});
  label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  SceneObject& o = Ui::Element(row, name, {1.0f, 0.5f}, {200.0f, 200.0f}, {-130.0f, 0.0f});
  // Added before the toggle, which takes the image's address. Sprite and colour have to be set to
  // something here, and the toggle's content then carries both looks.
  auto& image = o.AddComponent<Engine::Image>(Engine::Sprite{"switch_off"});
  image.SetColor(Palette::Go);
  auto& toggle = o.AddComponent<UI::Custom::CustomToggle>();
  // The settings screen's look: green when on, grey when off.
  toggle.SetContent({false, Engine::Sprite{"switch_on"}, Engine::Sprite{"switch_off"}, &image, Palette::Go,
                     Palette::Muted});
  return &toggle;
}

}  // namespace

UI::Systems::Screens::BaseScreen& BuildPauseScreen(SceneObject& overlays) {
  SceneObject& o = Ui::FullArea(overlays, "PauseScreen");
  Ui::Backdrop(o);
  SceneObject& card = Ui::Card(o, "Panel", {900.0f, 1240.0f}, {0.0f, -60.0f}, "PAUSED", Palette::Accent);
  UI::Systems::Screens::Other::PauseScreen::Content content;
  content.resumeButton = Ui::ChunkyButton(card, "ResumeButton", Centre, {720.0f, 170.0f}, {0.0f, 380.0f},
                                          Palette::Go, "RESUME", FontSize::Button, "icon_play")
                             .button;
  content.restartButton = Ui::ChunkyButton(card, "RestartButton", Centre, {720.0f, 140.0f}, {0.0f, 190.0f},
                                           Palette::Boost, "RESTART", FontSize::Body, "icon_arrow_left")
                              .button;
  content.homeButton = Ui::ChunkyButton(card, "HomeButton", Centre, {720.0f, 140.0f}, {0.0f, 20.0f},
                                        Palette::Muted, "HOME", FontSize::Body, "icon_home")
                           .button;
  // The switch rows are 165 apart and 150 high, which leaves a gap of 15. Another row would need a
  // taller card or tighter spacing.
  content.soundToggle = Switch(card, "SOUND", "SoundToggle", -170.0f);
  content.musicToggle = Switch(card, "MUSIC", "MusicToggle", -335.0f);
  content.vibrationToggle = Switch(card, "VIBRATION", "VibrationToggle", -500.0f);
  // Hidden until a race is paused; its creation waits for the first time it opens.
  o.SetActive(false);
  // Added only after the object is switched off: on an active object, creation could run before
  // SetContent has handed over the buttons and toggles.
  auto& screen = o.AddComponent<UI::Systems::Screens::Other::PauseScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

}  // namespace Tolvane::Content
