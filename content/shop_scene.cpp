#include "content/shop_scene.h"

#include <string>
#include <vector>

#include "content/counters.h"
#include "content/game_text.h"
#include "content/notice_panel.h"
#include "content/shop_data.h"
#include "content/stage_props.h"
#include "content/ui_kit.h"
#include "content/visuals/item_visuals.h"
#include "content/visuals/runner_visuals.h"
#include "engine/camera/camera.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/shop/shop_screen.h"
#include "game/shop/shop_screen_slot.h"
#include "game/track/model_changer.h"
#include "game/units/runner_paint.h"
#include "game/units/unit_skin_changer.h"

namespace Tolvane::Content {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;

using Ui::Centre;
constexpr int SLOT_COUNT = 6;
// Seconds the preview character takes for one full turn.
constexpr float TURN_SECONDS = 9.0f;
// The grow-item models are made to lie on the track; on the podium they are shown this much larger.
constexpr float ITEM_PREVIEW_SCALE = 3.2f;

void TurnForever(SceneObject& o) {
  Engine::Tween::RotateBy(o.GetTransform(), {0.0f, 360.0f, 0.0f}, TURN_SECONDS)
      .SetEase(Engine::Ease::Linear)
      .SetLoops(-1, Engine::LoopType::Incremental);
}

// The six grow-item models on the podium in the player's red, for the items tab.
Engine::Ref<Tolvane::Track::ModelChanger> BuildItemPreview(
    SceneObject& stage, const UnitColorMaterials& materials) {
  SceneObject& item = stage.CreateChild("PreviewItem");
  item.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
  item.GetTransform().SetLocalScale({ITEM_PREVIEW_SCALE, ITEM_PREVIEW_SCALE, ITEM_PREVIEW_SCALE});
  Tolvane::Track::ModelChanger::Content models;
  for (const GrowItemModel& model : BuildGrowItemModels(item)) {
    model.colorRenderer->SetSharedMaterial(model.colorSlot,
                                           materials[static_cast<std::size_t>(Core::UnitColor::Red)]);
    models.configs.push_back({model.type, model.model});
  }
  auto& changer = item.AddComponent<Tolvane::Track::ModelChanger>();
  changer.SetContent(std::move(models));
  TurnForever(item);
  // The shop opens on the skins tab.
  item.SetActive(false);
  return &changer;
}

// The preview character on a podium, turning slowly, with the camera that frames it in the upper
// part of the screen, between the title and the tabs.
void BuildPreview(Engine::Scene& scene, Shop::ShopScreen::Content& content) {
  SceneObject& cameraObject = scene.CreateUnbornObject("MainCamera");
  cameraObject.GetTransform().SetPosition({0.0f, 2.2f, -10.5f});
  cameraObject.GetTransform().SetEulerAngles({17.0f, 0.0f, 0.0f});
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.SetMain(true);
  camera.SetFieldOfView(40.0f);
  const Engine::Vector2 layout = Engine::Canvas::DefaultReferenceResolution;
  camera.SetReferenceAspect(layout.x / layout.y);
  camera.SetClipPlanes(0.3f, 60.0f);

  // A warm key light from the front left, so the preview's face and the skin's colours read.
  SceneObject& lightObject = scene.CreateUnbornObject("KeyLight");
  lightObject.GetTransform().SetEulerAngles({40.0f, 35.0f, 0.0f});
  auto& light = lightObject.AddComponent<Engine::Light>();
  light.SetColor({0.80f, 0.76f, 0.68f, 1.0f});
  light.SetSkyColor({0.46f, 0.48f, 0.58f, 1.0f});

  SceneObject& stage = scene.CreateUnbornObject("PreviewStage");
  BuildPodium(stage, {1.3f, 0.3f, 1.45f, 0.25f, -0.4f}, {1.0f, 0.80f, 0.22f});

  SceneObject& character = stage.CreateChild("PreviewCharacter");
  character.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  const UnitColorMaterials materials = MakeUnitColorMaterials();
  // The preview and the items wear the chosen palette's player colour.
  stage.AddComponent<Units::RunnerPaint>().SetContent(
      {{materials[0], materials[1], materials[2], materials[3]}});
  const RunnerVisuals visuals =
      BuildRunnerVisuals(character, materials[static_cast<std::size_t>(Core::UnitColor::Red)]);
  Tolvane::Units::UnitSkinChanger::Content skins;
  for (const RunnerSkinParts& parts : visuals.skins)
    skins.configs.push_back({parts.type, parts.head, parts.body});
  auto& changer = character.AddComponent<Tolvane::Units::UnitSkinChanger>();
  changer.SetContent(std::move(skins));
  TurnForever(character);
  content.skinChanger = &changer;
  content.itemPreview = BuildItemPreview(stage, materials);
}

// What the screen needs of one tab: the button to listen to and the overlay that marks the tab as
// not open.
struct Tab {
  Engine::Button* button = nullptr;
  SceneObject* inactive = nullptr;
};

Tab BuildTab(SceneObject& parent, const char* name, const std::string& caption, float x, const char* icon) {
  auto parts = Ui::ChunkyButton(parent, name, Centre, {440.0f, 140.0f}, {x, 0.0f}, Palette::Accent, caption,
                                FontSize::Body, icon);
  // Over the face of a tab that is not open: the tab fades back, and a tap still opens it.
  SceneObject& inactive = Ui::Element(*parts.object, "Inactive", Centre, {440.0f, 154.0f}, {0.0f, -7.0f});
  Ui::Picture(inactive, "rounded", {0.20f, 0.14f, 0.42f, 0.62f});
  return {parts.button, &inactive};
}

Engine::Ref<Shop::ShopScreenSlot> BuildSlot(SceneObject& grid, int index, Vector2 at) {
  SceneObject& o = Ui::Element(grid, "Slot" + std::to_string(index), Centre, {260.0f, 260.0f}, at);
  // Drawn behind the face, so only its rim shows around it.
  SceneObject& frame = Ui::Element(o, "SelectFrame", Centre, {292.0f, 292.0f});
  // Siblings are drawn in the order they are created, so the frame has to come before the face. At
  // 292 against 260 it leaves a rim of 16 on each side.
  Ui::Picture(frame, "rounded", Palette::Go);
  Engine::Button& button = Ui::TileFace(o, 260.0f);
  auto& image =
      Ui::Picture(Ui::Element(o, "Image", Centre, {190.0f, 190.0f}), "skin_locked", Palette::Accent);
  auto& slot = o.AddComponent<Shop::ShopScreenSlot>();
  slot.SetContent({&image, &frame, &button});
  return &slot;
}

}  // namespace

void BuildShopScene(Engine::Scene& scene) {
  Shop::ShopScreen::Content content;
  BuildPreview(scene, content);

  SceneObject& canvas = scene.CreateUnbornObject("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  // The shop's purple under the tabs and the grid; above it the preview character stands in the open.
  SceneObject& floor = Ui::FullArea(canvas, "Background");
  floor.GetComponent<Engine::UIRect>()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  floor.GetComponent<Engine::UIRect>()->SetPivot({0.5f, 0.0f});
  floor.GetComponent<Engine::UIRect>()->SetSizeDelta({0.0f, 1170.0f});
  Ui::Picture(floor, "white", {0.36f, 0.27f, 0.72f});
  MoneyCounter(canvas, {0.0f, 1.0f}, {210.0f, -110.0f});
  Engine::Text& title = Ui::Label(canvas, "Title", Say(canvas, "shop"), FontSize::Caption, Palette::White,
                                  {0.5f, 1.0f}, {420.0f, 150.0f}, {0.0f, -110.0f});
  title.SetOutline(true, Palette::Ink);
  content.returnButton = Ui::IconButton(canvas, "ReturnButton", {1.0f, 1.0f}, 150.0f, {-120.0f, -110.0f},
                                        Palette::Danger, "icon_arrow_left")
                             .button;

  SceneObject& tabs = Ui::Element(canvas, "Tabs", {0.5f, 0.0f}, {960.0f, 160.0f}, {0.0f, 1060.0f});
  const Tab skins = BuildTab(tabs, "SkinsTabButton", Say(tabs, "skins"), -235.0f, "icon_star");
  const Tab items = BuildTab(tabs, "ItemsTabButton", Say(tabs, "items"), 235.0f, "icon_heart");
  content.skinsTabButton = skins.button;
  content.skinsTabButtonInactive = skins.inactive;
  content.itemsTabButton = items.button;
  content.itemsTabButtonInactive = items.inactive;

  SceneObject& grid =
      Ui::Panel(canvas, "Grid", {0.5f, 0.0f}, {980.0f, 680.0f}, {0.0f, 640.0f}, Palette::Paper);
  for (int i = 0; i < SLOT_COUNT; ++i) {
    const Vector2 at{static_cast<float>(i % 3 - 1) * 300.0f, i < 3 ? 155.0f : -155.0f};
    content.slots.push_back(BuildSlot(grid, i, at));
  }
  auto buy = Ui::ChunkyButton(canvas, "BuyButton", {0.5f, 0.0f}, {620.0f, 180.0f}, {0.0f, 180.0f},
                              Palette::Go, "0", FontSize::Caption, "icon_coin");
  buy.label->GetSceneObject().SetName("BuyButtonText");
  Ui::PinIconLeft(buy);
  // Over the face, caption and icon: a price out of reach fades to grey, and a tap still answers.
  SceneObject& unavailable =
      Ui::Element(*buy.object, "BuyButtonUnavailable", Centre, {620.0f, 194.0f}, {0.0f, -7.0f});
  Ui::Picture(unavailable, "rounded", {0.42f, 0.43f, 0.48f, 0.78f});
  content.buyButtonUnavailable = &unavailable;
  content.buyButton = buy.button;
  content.buyButtonText = buy.label;
  content.skinDisabledIcon = Engine::Sprite{"skin_locked"};
  content.products = ProductsAsset();
  // Over the preview, clear of the tabs, the grid and the buy button.
  content.notice = &BuildNotice(canvas, {0.5f, 1.0f}, {0.0f, -300.0f});
  canvas.AddComponent<Shop::ShopScreen>().SetContent(std::move(content));
}

}  // namespace Tolvane::Content
