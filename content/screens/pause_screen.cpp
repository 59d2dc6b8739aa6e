/*
 * Builds the pause menu's object tree under the given overlay layer: a backdrop, a titled card,
 * three buttons and three switches. The widgets are gathered in a Content struct as they are made,
 * and the screen component receives that struct last, when the whole card stands. The builder
 * attaches no actions itself; it only lays out and hands over.
 */
#include "content/screens/screen_builders.h"

// The pause menu over a running race: resume, its switches, and the way home.
#include <string>

#include "content/game_text.h"
#include "content/ui_kit.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/pause_screen.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;

using Ui::Centre;

}  // namespace

UI::BaseScreen& BuildPauseScreen(SceneObject& overlays) {
  SceneObject& o = Ui::FullArea(overlays, "PauseScreen");
  Ui::Backdrop(o);
  SceneObject& card =
      Ui::Card(o, "Panel", {900.0f, 1240.0f}, {0.0f, -60.0f}, Say(o, "paused"), Palette::Accent);
  UI::PauseScreen::Content content;
  content.resumeButton = Ui::ChunkyButton(card, "ResumeButton", Centre, {720.0f, 170.0f}, {0.0f, 380.0f},
                                          Palette::Go, Say(card, "resume"), FontSize::Button, "icon_play")
                             .button;
  content.restartButton =
      Ui::ChunkyButton(card, "RestartButton", Centre, {720.0f, 140.0f}, {0.0f, 190.0f}, Palette::Boost,
                       Say(card, "restart"), FontSize::Body, "icon_arrow_left")
          .button;
  content.homeButton = Ui::ChunkyButton(card, "HomeButton", Centre, {720.0f, 140.0f}, {0.0f, 20.0f},
                                        Palette::Muted, Say(card, "home"), FontSize::Body, "icon_home")
                           .button;
  // Rows are 165 apart and 150 tall, which leaves 15 between them; the last ends at -575, inside
  // the card's lower edge at -620.
  content.soundToggle = Ui::SwitchRow(card, Say(card, "sound"), "SoundToggle", -170.0f, 150.0f);
  content.musicToggle = Ui::SwitchRow(card, Say(card, "music"), "MusicToggle", -335.0f, 150.0f);
  content.vibrationToggle = Ui::SwitchRow(card, Say(card, "vibration"), "VibrationToggle", -500.0f, 150.0f);
  // Hidden until a race is paused; its creation waits for the first time it opens.
  o.SetActive(false);
  auto& screen = o.AddComponent<UI::PauseScreen>();
  // Content is moved from here, so it must not be read after this call.
  screen.SetContent(std::move(content));
  return screen;
}

}  // namespace Tolvane::Content
