/*
 * Builds the two counter pills from shared UI kit parts. Each function lays out the pictures and
 * text first, then adds the component that is given them to drive, and returns the pill so the
 * caller can go on working with it.
 */
#include "content/counters.h"

#include <string>
#include <vector>

#include "content/ui_kit.h"
#include "game/ui/keys_counter.h"
#include "game/ui/money_text.h"

namespace Tolvane::Content {

using Engine::SceneObject;
using Engine::Vector2;

namespace {
constexpr Vector2 PILL_SIZE{340.0f, 120.0f};
constexpr int KEY_PLACES = 3;
}  // namespace

SceneObject& MoneyCounter(SceneObject& parent, Vector2 anchor, Vector2 offset) {
  SceneObject& pill = Ui::Element(parent, "MoneyCounter", anchor, PILL_SIZE, offset);
  Ui::Picture(pill, "rounded", Ui::Palette::Pill);
  Ui::Picture(Ui::Element(pill, "Coin", {0.0f, 0.5f}, {84.0f, 84.0f}, {62.0f, 0.0f}), "icon_coin",
              Ui::Palette::Gold);
  Engine::Text& amount = Ui::Label(pill, "MoneyText", "0", Ui::FontSize::Body, Ui::Palette::White,
                                   {0.0f, 0.5f}, {220.0f, 110.0f}, {220.0f, 0.0f});
  amount.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  pill.AddComponent<UI::MoneyText>().SetContent({&amount});
  return pill;
}

SceneObject& KeysCounter(SceneObject& parent, Vector2 anchor, Vector2 offset) {
  SceneObject& pill = Ui::Element(parent, "KeysCounter", anchor, PILL_SIZE, offset);
  Ui::Picture(pill, "rounded", Ui::Palette::Pill);
  std::vector<Engine::Ref<Engine::Image>> places;
  for (int i = 0; i < KEY_PLACES; ++i) {
    // Offsets of -100, 0 and 100 centre the three places, 4 units apart at 96 wide. The i - 1 is
    // right for three only, so another KEY_PLACES needs a new middle index.
    SceneObject& place = Ui::Element(pill, "KeysImages" + std::to_string(i), {0.5f, 0.5f}, {96.0f, 96.0f},
                                     {static_cast<float>(i - 1) * 100.0f, 0.0f});
    places.emplace_back(&Ui::Picture(place, "icon_key_slot", Ui::Palette::Gold));
  }
  // Every place starts on the slot picture; the component receives both sprites and the images in
  // left to right order.
  pill.AddComponent<UI::KeysCounter>().SetContent(
      {Engine::Sprite{"icon_key"}, Engine::Sprite{"icon_key_slot"}, std::move(places)});
  return pill;
}

}  // namespace Tolvane::Content
