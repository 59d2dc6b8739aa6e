/*
 * Builds the settings card: a backdrop, six switches, the language row, a remove-ads button and a
 * close cross. Vertical places in the column come from one formula that counts down from the top
 * row. The widgets and the caller's notice go into a Content struct, which the screen component
 * receives at the end; the language row is not part of it.
 */
#include "content/screens/screen_builders.h"

// The settings card.
#include "content/game_text.h"
#include "content/language_row.h"
#include "content/ui_kit.h"
#include "game/ui/settings_screen.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;

using Ui::Centre;

}  // namespace

// The settings card: one switch row per setting, top to bottom in the order the focus walks them,
// then the remove-ads button.
UI::BaseScreen& BuildSettingsScreen(SceneObject& canvas, UI::Notice& notice) {
  constexpr float ROW_HEIGHT = 140.0f;
  constexpr float ROW_STEP = 156.0f;
  constexpr float FIRST_ROW_Y = 590.0f;
  // The language row's button needs a finger's height inside the row.
  constexpr float LANGUAGE_ROW_HEIGHT = 172.0f;
  // Offsets from the card's centre, one step lower per row: row 0 is at 590, row 5 at 590 - 5 *
  // 156 = -190. The step is 16 more than a row's height, and that is the gap.
  const auto rowY = [&](int row) { return FIRST_ROW_Y - ROW_STEP * static_cast<float>(row); };
  SceneObject& o = Ui::FullArea(canvas, "SettingsScreen");
  Ui::Backdrop(o);
  SceneObject& card =
      Ui::Card(o, "Panel", {900.0f, 1700.0f}, {0.0f, -20.0f}, Say(o, "settings_title"), Palette::Accent);
  UI::SettingsScreen::Content content;
  // Held by pointer, so the notice must live as long as the screen uses it.
  content.notice = &notice;
  content.musicToggle = Ui::SwitchRow(card, Say(card, "music"), "MusicToggle", rowY(0), ROW_HEIGHT);
  content.soundToggle = Ui::SwitchRow(card, Say(card, "sound"), "SoundToggle", rowY(1), ROW_HEIGHT);
  content.vibrationToggle = Ui::SwitchRow(card, Say(card, "vibration"), "VibrationToggle", rowY(2), ROW_HEIGHT);
  content.frameRateToggle = Ui::SwitchRow(card, Say(card, "frame_rate"), "FrameRateToggle", rowY(3), ROW_HEIGHT);
  content.reducedFlashesToggle = Ui::SwitchRow(card, Say(card, "soft_flashes"), "ReducedFlashesToggle", rowY(4), ROW_HEIGHT);
  content.coloursToggle = Ui::SwitchRow(card, Say(card, "colour_aid"), "ColoursToggle", rowY(5), ROW_HEIGHT);
  // Lowered by half its extra height, 16, so its top edge stays where an ordinary row's would be:
  // -346 - 16 + 86 = -276, still 16 under row 5.
  LanguageRow(card, rowY(6) - (LANGUAGE_ROW_HEIGHT - ROW_HEIGHT) * 0.5f, LANGUAGE_ROW_HEIGHT);
  content.removeAdsButton =
      Ui::ChunkyButton(card, "RemoveAdsButton", Centre, {620.0f, 140.0f}, {0.0f, rowY(7) - 60.0f}, Palette::Danger,
                       Say(card, "remove_ads"), FontSize::Body)
          .button;
  content.closeButton = Ui::IconButton(card, "CloseButton", {1.0f, 1.0f}, 150.0f, {-55.0f, -15.0f},
                                       Palette::Danger, "icon_cross")
                            .button;
  auto& screen = o.AddComponent<UI::SettingsScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

}  // namespace Tolvane::Content
