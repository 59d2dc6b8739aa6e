/*
 * Builds the overlay from the top down and collects its controls in a Content that goes to the
 * screen component at the end. Each of the nine slots is a small unit of its own, with a button,
 * prize pictures, a text and a cover, handed over as a reference to its component. Opening slots
 * and counting keys is left to those components.
 */
#include "content/screens/screen_builders.h"

// The loot box: nine closed slots opened with keys, more keys for a video, and the way on.
#include "content/counters.h"
#include "content/game_text.h"
#include "content/shop_data.h"
#include "content/ui_kit.h"
#include "game/ui/loot_box_screen.h"
#include "game/ui/loot_box_slot.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;

using Ui::Centre;

// Layers a slot from the bottom up: tile, two prize pictures in nearly the same place, text, and
// the cover last, so that it hides them all while it is shown.
Engine::Ref<UI::LootBoxSlot> LootSlot(SceneObject& card, int index, Vector2 at) {
  SceneObject& o = Ui::Element(card, "Slot" + std::to_string(index), Centre, {250.0f, 250.0f}, at);
  Engine::Button& button = Ui::TileFace(o, 250.0f);
  UI::LootBoxSlot::Content content;
  content.button = &button;
  content.image = &Ui::Picture(Ui::Element(o, "Image", Centre, {120.0f, 120.0f}, {0.0f, 32.0f}), "icon_coin",
                               Palette::Gold);
  content.fullSizeImage = &Ui::Picture(Ui::Element(o, "BigImage", Centre, {150.0f, 150.0f}, {0.0f, 35.0f}),
                                       "skin_normal", Palette::Accent);
  // At 320 the text box passes the 250 tile by 35 on each side, which gives longer texts room.
  content.text = &Ui::Label(o, "Text", "", 42.0f, Palette::Ink, Centre, {320.0f, 60.0f}, {0.0f, -82.0f});
  SceneObject& overlay = Ui::FullArea(o, "Overlay");
  Ui::Picture(overlay, "rounded", Palette::Accent);
  Ui::Picture(Ui::Element(overlay, "Mark", Centre, {130.0f, 130.0f}), "icon_question", Palette::White);
  content.overlay = &overlay;
  auto& slot = o.AddComponent<UI::LootBoxSlot>();
  slot.SetContent(std::move(content));
  return &slot;
}

}  // namespace

UI::BaseScreen& BuildLootBoxScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "LootBoxScreen");
  Ui::Backdrop(o);
  // An overlay covers the counters of the screens below, so it brings its own.
  MoneyCounter(o, {0.0f, 1.0f}, {210.0f, -110.0f});
  SceneObject& card =
      Ui::Card(o, "Panel", {960.0f, 1400.0f}, {0.0f, -160.0f}, Say(o, "loot_title"), Palette::Accent);
  UI::LootBoxScreen::Content content;
  Ui::Label(card, "Note", Say(card, "loot_note"), FontSize::Small, Palette::Muted, Centre, {800.0f, 60.0f},
            {0.0f, 580.0f});
  content.keysContainer = &KeysCounter(card, Centre, {0.0f, 460.0f});
  // Shares its centre with the keys counter, so only one of the two should be visible at a time;
  // the screen gets both.
  auto rv = Ui::ChunkyButton(card, "RVButton", Centre, {560.0f, 140.0f}, {0.0f, 460.0f}, Palette::Boost,
                             "+3 KEYS", FontSize::Body, "icon_video");
  content.rvButton = rv.button;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Columns lie at x -280, 0 and 280, rows at y 230, -50 and -330; slots of 250 leave gaps of
      // 30.
      const Vector2 at{static_cast<float>(column - 1) * 280.0f, 230.0f - static_cast<float>(row) * 280.0f};
      // Slots go in row by row, so position and name agree: row 1, column 1 is Slot4 and slots[4].
      content.slots.push_back(LootSlot(card, row * 3 + column, at));
    }
  }
  content.continueButton = Ui::ChunkyButton(card, "ContinueButton", Centre, {620.0f, 150.0f}, {0.0f, -580.0f},
                                            Palette::Go, Say(card, "continue"), FontSize::Button)
                               .button;
  content.moneySprite = Engine::Sprite{"icon_coin"};
  content.data = LootAsset();
  auto& screen = o.AddComponent<UI::LootBoxScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

}  // namespace Tolvane::Content
