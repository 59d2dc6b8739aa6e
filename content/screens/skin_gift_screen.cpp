/*
 * Builds the skin offer: a card with the skin's picture in a ringed disc, a note, a large button
 * to take the skin and a smaller one to decline. The picture and both buttons go to the screen
 * component through its Content struct; the disc, ring and note are decoration that no one keeps
 * hold of.
 */
#include "content/screens/screen_builders.h"

// The skin gift: a skin to take for a video, or to turn down.
#include "content/game_text.h"
#include "content/ui_kit.h"
#include "game/ui/skin_gift_screen.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;

using Ui::Centre;

}  // namespace

UI::BaseScreen& BuildSkinGiftScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "SkinGiftScreen");
  Ui::Backdrop(o);
  SceneObject& card =
      Ui::Card(o, "Panel", {900.0f, 1060.0f}, {0.0f, -60.0f}, Say(o, "gift_title"), Palette::Boost);
  UI::SkinGiftScreen::Content content;
  // These three share one centre and are drawn in the order they are made: the disc, the 500-wide
  // ring around its rim, then the picture on top. Making the picture earlier would hide it behind
  // the disc.
  Ui::Picture(Ui::Element(card, "Glow", Centre, {470.0f, 470.0f}, {0.0f, 170.0f}), "circle", Palette::Field);
  Ui::Picture(Ui::Element(card, "Halo", Centre, {500.0f, 500.0f}, {0.0f, 170.0f}), "ring", Palette::Gold);
  content.image = &Ui::Picture(Ui::Element(card, "Image", Centre, {380.0f, 380.0f}, {0.0f, 170.0f}),
                               "skin_normal_clear", Palette::Accent);
  Ui::Label(card, "Note", Say(card, "gift_note"), FontSize::Small, Palette::Muted, Centre, {800.0f, 70.0f},
            {0.0f, -130.0f});
  content.rvButton = Ui::ChunkyButton(card, "TakeSkinButton", Centre, {680.0f, 170.0f}, {0.0f, -260.0f},
                                      Palette::Go, Say(card, "get_it"), FontSize::Button, "icon_video")
                         .button;
  content.continueButton = Ui::ChunkyButton(card, "DeclineSkinButton", Centre, {500.0f, 120.0f},
                                            {0.0f, -430.0f}, Palette::Muted, "NO, THANKS", FontSize::Small)
                               .button;
  auto& screen = o.AddComponent<UI::SkinGiftScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

}  // namespace Tolvane::Content
