#include "content/screens/screen_builders.h"

// The main screen: START, the shop, the boost, the settings, the no-ads button and the name field.
#include "content/game_text.h"
#include "content/ui_kit.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "game/ui/main_screen.h"
#include "game/ui/menu_stage.h"
#include "game/ui/shown_with_screen.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;

constexpr Vector2 Bottom{0.5f, 0.0f};
using Ui::Centre;

Engine::TextInput& BuildNameField(SceneObject& screen) {
  Ui::Label(screen, "NameCaption", Say(screen, "name_caption"), FontSize::Small, Palette::Ink, Centre,
            {820.0f, 70.0f}, {0.0f, 40.0f});
  // A dark frame, so the field reads on the white podium behind it.
  Ui::Picture(Ui::Element(screen, "InputFieldFrame", Centre, {836.0f, 156.0f}, {0.0f, -70.0f}), "rounded",
              Palette::Ink);
  SceneObject& o = Ui::Element(screen, "InputField", Centre, {820.0f, 140.0f}, {0.0f, -70.0f});
  auto& face = o.AddComponent<Engine::Image>(Engine::Sprite{"rounded"});
  face.SetColor(Palette::Paper);
  auto& field = o.AddComponent<Engine::TextInput>();
  field.SetTargetGraphic(&face);
  // The main screen sets the field's limit, from the rule it keeps for names.
  Engine::Text& text = Ui::Label(o, "Text", "", 64.0f, Palette::Ink, Centre, {740.0f, 140.0f});
  Engine::Text& hint = Ui::Label(o, "Placeholder", Say(o, "name_placeholder"), 64.0f, Palette::Muted, Centre,
                                 {740.0f, 140.0f});
  hint.SetBold(false);
  field.SetTextComponent(&text);
  field.SetPlaceholder(&hint);
  return field;
}

}  // namespace

UI::BaseScreen& BuildMainScreen(SceneObject& canvas, Engine::Text& levelText, SceneObject& stage,
                                     UI::Notice& notice) {
  SceneObject& o = Ui::FullArea(canvas, "MainScreen");
  // Shown with the screen; it leaves by itself once the race's camera has taken over from its own.
  o.AddComponent<UI::ShownWithScreen>().SetContent({&stage, false});
  stage.AddComponent<UI::MenuStage>().SetContent(
      {&o, stage.GetComponentInChildren<Engine::VirtualCamera>(true)});
  auto settings = Ui::IconButton(o, "SettingsButton", {1.0f, 1.0f}, 150.0f, {-120.0f, -470.0f},
                                 Palette::Accent, "icon_gear");
  auto removeAds = Ui::ChunkyButton(o, "RemoveAdsButton", {0.0f, 1.0f}, {230.0f, 130.0f}, {155.0f, -470.0f},
                                    Palette::Danger, Say(o, "no_ads_button"), FontSize::Small);
  Engine::TextInput& name = BuildNameField(o);
  auto shop = Ui::ChunkyButton(o, "ShopButton", Bottom, {560.0f, 140.0f}, {0.0f, 720.0f}, Palette::Accent,
                               Say(o, "shop"), FontSize::Button, "icon_cart");
  auto boost = Ui::ChunkyButton(o, "BoostButton", Bottom, {760.0f, 150.0f}, {0.0f, 525.0f}, Palette::Boost,
                                Say(o, "boost"), FontSize::Button, "icon_star");
  auto start = Ui::ChunkyButton(o, "StartButton", Bottom, {760.0f, 200.0f}, {0.0f, 300.0f}, Palette::Go,
                                Say(o, "start"), FontSize::Caption, "icon_play");
  auto& screen = o.AddComponent<UI::MainScreen>();
  screen.SetContent({&levelText, &name, shop.button, settings.button, removeAds.button, boost.button,
                     start.button, &notice});
  return screen;
}

}  // namespace Tolvane::Content
