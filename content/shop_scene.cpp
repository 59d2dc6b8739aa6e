#include "content/shop_scene.h"

#include "content/counters.h"
#include "content/ui_kit.h"
#include "engine/camera/camera.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "game/shop/shop_screen.h"

namespace Tolvane::Content {

using Engine::SceneObject;
namespace Palette = Ui::Palette;

void BuildShopScene(Engine::Scene& scene) {
  SceneObject& cameraObject = scene.CreateUnbornObject("MainCamera");
  cameraObject.AddComponent<Engine::Camera>().SetMain(true);

  SceneObject& canvas = scene.CreateUnbornObject("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  Ui::Picture(Ui::FullArea(canvas, "Background"), "white", {0.36f, 0.27f, 0.72f});
  MoneyCounter(canvas, {0.0f, 1.0f}, {210.0f, -110.0f});
  Engine::Text& title = Ui::Label(canvas, "Title", "SHOP", 110.0f, Palette::White, {0.5f, 1.0f},
                                  {900.0f, 150.0f}, {0.0f, -290.0f});
  title.SetOutline(true, Palette::Ink);
  SceneObject& card = Ui::Card(canvas, "Panel", {900.0f, 860.0f}, {0.0f, -10.0f}, "SKINS", Palette::Accent);
  Ui::Picture(Ui::Element(card, "Emblem", {0.5f, 0.5f}, {260.0f, 260.0f}, {0.0f, 110.0f}), "icon_cart",
              Palette::Accent);
  Ui::Label(card, "Note", "New skins are on their way", Ui::FontSize::Small, Palette::Muted, {0.5f, 0.5f},
            {800.0f, 80.0f}, {0.0f, -120.0f});
  auto back = Ui::ChunkyButton(canvas, "ReturnButton", {0.5f, 0.0f}, {620.0f, 190.0f}, {0.0f, 300.0f},
                               Palette::Go, "BACK", Ui::FontSize::Button, "icon_arrow_left");
  canvas.AddComponent<UI::Systems::Screens::Shop::ShopScreen>().SetContent({back.button});
}

}  // namespace Tolvane::Content
