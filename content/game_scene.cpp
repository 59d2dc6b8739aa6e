#include "content/game_scene.h"

#include <vector>

#include "content/counters.h"
#include "content/name_tags.h"
#include "content/test_level.h"
#include "content/ui_kit.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_controller.h"
#include "game/core/game_installer.h"
#include "game/core/player_input.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/failed_screen.h"
#include "game/ui/loot_box_screen.h"
#include "game/ui/main_screen.h"
#include "game/ui/screens_controller.h"
#include "game/ui/settings_screen.h"
#include "game/ui/skin_gift_screen.h"
#include "game/ui/units_info_ui_display.h"
#include "game/ui/victory_screen.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;
namespace Screens = UI::Systems::Screens;

constexpr Vector2 Top{0.5f, 1.0f};
constexpr Vector2 Bottom{0.5f, 0.0f};
constexpr Vector2 Centre{0.5f, 0.5f};

Engine::Camera& BuildCamera(Engine::Scene& scene) {
  SceneObject& o = scene.CreateUnbornObject("MainCamera");
  o.GetTransform().SetPosition({0.0f, 7.0f, -9.0f});
  o.GetTransform().SetEulerAngles({28.0f, 0.0f, 0.0f});
  auto& camera = o.AddComponent<Engine::Camera>();
  camera.SetMain(true);
  camera.SetClipPlanes(0.3f, 150.0f);
  return camera;
}

std::shared_ptr<Engine::Material> Paint(std::string name, Engine::Color color, float smoothness = 0.4f) {
  auto material = std::make_shared<Engine::Material>(std::move(name), color);
  material->SetSmoothness(smoothness);
  return material;
}

// What the main screen shows behind its buttons: the four runners on a podium, away from where
// levels are made. Its camera has the lowest priority, so a level's cameras take over while a
// level exists and hand back when it is unloaded.
void BuildMenuStage(Engine::Scene& scene) {
  SceneObject& stage = scene.CreateUnbornObject("MenuStage");
  stage.GetTransform().SetPosition({-60.0f, 0.0f, 0.0f});
  SceneObject& podium = stage.CreateChild("Podium");
  podium.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
  podium.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(4.2f, 0.6f, 48),
                                            Paint("Podium", {0.98f, 0.98f, 1.0f}));
  SceneObject& rim = stage.CreateChild("Rim");
  rim.GetTransform().SetLocalPosition({0.0f, -0.75f, 0.0f});
  rim.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(4.6f, 0.5f, 48),
                                         Paint("Rim", {0.50f, 0.36f, 0.96f}));
  Engine::CapsuleShape shape;
  shape.radius = 0.45f;
  shape.height = 1.8f;
  shape.muscleBulge = 0.45f;
  const auto body = Engine::PrimitiveMesh::Capsule(shape);
  struct Pose {
    const char* name;
    Engine::Color color;
    Engine::Vector3 at;
    float yaw;
    float scale;
  };
  const Pose poses[] = {{"RedRunner", {0.93f, 0.30f, 0.27f}, {0.0f, 0.9f, -0.6f}, 180.0f, 1.2f},
                        {"BlueRunner", {0.25f, 0.50f, 0.95f}, {-2.0f, 0.9f, 0.8f}, 160.0f, 1.0f},
                        {"GreenRunner", {0.28f, 0.80f, 0.42f}, {2.3f, 0.9f, 0.6f}, 200.0f, 1.0f},
                        {"PurpleRunner", {0.62f, 0.38f, 0.92f}, {1.1f, 0.9f, 2.0f}, 190.0f, 1.0f}};
  for (const Pose& pose : poses) {
    SceneObject& runner = stage.CreateChild(pose.name);
    runner.GetTransform().SetLocalPosition({pose.at.x, pose.at.y * pose.scale, pose.at.z});
    runner.GetTransform().SetLocalEulerAngles({0.0f, pose.yaw, 0.0f});
    runner.GetTransform().SetLocalScale({pose.scale, pose.scale, pose.scale});
    runner.AddComponent<Engine::SkinnedMeshRenderer>(body, Paint(pose.name, pose.color, 0.6f));
    SceneObject& visor = runner.CreateChild("Visor");
    visor.GetTransform().SetLocalPosition({0.0f, 0.45f, 0.33f});
    visor.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({0.55f, 0.18f, 0.25f}),
                                             Paint("Visor", {0.15f, 0.18f, 0.25f}, 0.9f));
  }
  SceneObject& view = stage.CreateChild("MenuCamera");
  auto& camera = view.AddComponent<Engine::VirtualCamera>();
  camera.SetPriority(0);
  camera.SetFollow(&stage);
  camera.SetFollowOffset({0.0f, 6.0f, -15.0f});
  camera.SetLookAt(&stage);
  // Below the podium, so the runners stand in the upper half, between the caption and the name.
  camera.SetLookAtOffset({0.0f, -1.4f, 0.0f});
  camera.SetFieldOfView(50.0f);
}

// Level caption, money and keys: in view on every screen and during the race.
Engine::Text& BuildHud(SceneObject& canvas) {
  SceneObject& hud = Ui::FullArea(canvas, "Hud");
  MoneyCounter(hud, {0.0f, 1.0f}, {210.0f, -110.0f});
  KeysCounter(hud, {1.0f, 1.0f}, {-210.0f, -110.0f});
  Engine::Text& level =
      Ui::Label(hud, "LevelText", "LEVEL 1", 110.0f, Palette::White, Top, {900.0f, 150.0f}, {0.0f, -290.0f});
  level.SetOutline(true, Palette::Ink);
  return level;
}

Engine::TextInput& BuildNameField(SceneObject& screen) {
  Ui::Label(screen, "NameCaption", "YOUR NAME", FontSize::Small, Palette::Ink, Centre, {820.0f, 70.0f},
            {0.0f, 40.0f});
  // A dark frame, so the field reads on the white podium behind it.
  Ui::Picture(Ui::Element(screen, "InputFieldFrame", Centre, {836.0f, 156.0f}, {0.0f, -70.0f}), "rounded",
              Palette::Ink);
  SceneObject& o = Ui::Element(screen, "InputField", Centre, {820.0f, 140.0f}, {0.0f, -70.0f});
  auto& face = o.AddComponent<Engine::Image>(Engine::Sprite{"rounded"});
  face.SetColor(Palette::Paper);
  auto& field = o.AddComponent<Engine::TextInput>();
  field.SetTargetGraphic(&face);
  // Room for names made of many code points (emoji sequences); the screen keeps 16 characters.
  field.SetCharacterLimit(64);
  Engine::Text& text = Ui::Label(o, "Text", "", 64.0f, Palette::Ink, Centre, {740.0f, 140.0f});
  Engine::Text& hint =
      Ui::Label(o, "Placeholder", "Type your name", 64.0f, Palette::Muted, Centre, {740.0f, 140.0f});
  hint.SetBold(false);
  field.SetTextComponent(&text);
  field.SetPlaceholder(&hint);
  return field;
}

Screens::BaseScreen& BuildMainScreen(SceneObject& canvas, Engine::Text& levelText) {
  SceneObject& o = Ui::FullArea(canvas, "MainScreen");
  auto settings = Ui::IconButton(o, "SettingsButton", {1.0f, 1.0f}, 150.0f, {-120.0f, -470.0f},
                                 Palette::Accent, "icon_gear");
  auto removeAds = Ui::ChunkyButton(o, "RemoveAdsButton", {0.0f, 1.0f}, {230.0f, 130.0f}, {155.0f, -470.0f},
                                    Palette::Danger, "NO ADS", FontSize::Small);
  Engine::TextInput& name = BuildNameField(o);
  auto shop = Ui::ChunkyButton(o, "ShopButton", Bottom, {560.0f, 140.0f}, {0.0f, 720.0f}, Palette::Accent,
                               "SHOP", FontSize::Button, "icon_cart");
  auto boost = Ui::ChunkyButton(o, "BoostButton", Bottom, {760.0f, 150.0f}, {0.0f, 525.0f}, Palette::Boost,
                                "BOOST", FontSize::Button, "icon_star");
  auto start = Ui::ChunkyButton(o, "StartButton", Bottom, {760.0f, 200.0f}, {0.0f, 300.0f}, Palette::Go,
                                "START", FontSize::Caption, "icon_play");
  auto& screen = o.AddComponent<Screens::Other::MainScreen>();
  screen.SetContent(
      {&levelText, &name, shop.button, settings.button, removeAds.button, boost.button, start.button});
  return screen;
}

Engine::SceneObject& SwitchRow(SceneObject& card, const char* caption, const char* name, float y,
                               Engine::Ref<UI::Custom::CustomToggle>& toggle) {
  SceneObject& row = Ui::Element(card, std::string(name) + "Row", Centre, {740.0f, 180.0f}, {0.0f, y});
  Ui::Picture(row, "rounded", Palette::Field);
  Engine::Text& label = Ui::Label(row, "Caption", caption, FontSize::Body, Palette::Ink, {0.0f, 0.5f},
                                  {400.0f, 180.0f}, {250.0f, 0.0f});
  label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  SceneObject& o = Ui::Element(row, name, {1.0f, 0.5f}, {240.0f, 240.0f}, {-150.0f, 0.0f});
  auto& image = o.AddComponent<Engine::Image>(Engine::Sprite{"switch_off"});
  image.SetColor(Palette::Go);
  auto& custom = o.AddComponent<UI::Custom::CustomToggle>();
  custom.SetContent({false, Engine::Sprite{"switch_on"}, Engine::Sprite{"switch_off"}, &image});
  toggle = &custom;
  return row;
}

Screens::BaseScreen& BuildSettingsScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "SettingsScreen");
  Ui::Backdrop(o);
  SceneObject& card = Ui::Card(o, "Panel", {900.0f, 860.0f}, {0.0f, -40.0f}, "SETTINGS", Palette::Accent);
  Screens::Other::SettingsScreen::Content content;
  SwitchRow(card, "SOUND", "SoundToggle", 200.0f, content.soundToggle);
  SwitchRow(card, "VIBRATION", "VibrationToggle", -10.0f, content.vibrationToggle);
  content.removeAdsButton = Ui::ChunkyButton(card, "RemoveAdsButton", Centre, {620.0f, 150.0f},
                                             {0.0f, -270.0f}, Palette::Danger, "REMOVE ADS", FontSize::Body)
                                .button;
  content.closeButton = Ui::IconButton(card, "CloseButton", {1.0f, 1.0f}, 150.0f, {-55.0f, -15.0f},
                                       Palette::Danger, "icon_cross")
                            .button;
  auto& screen = o.AddComponent<Screens::Other::SettingsScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

struct ResultParts {
  SceneObject* screen;
  Ui::ButtonParts continueButton;
};

ResultParts BuildResultLayout(SceneObject& canvas, const char* name, const char* title, Engine::Color ribbon,
                              const char* icon, const char* note) {
  SceneObject& o = Ui::FullArea(canvas, name);
  Ui::Backdrop(o);
  SceneObject& card = Ui::Card(o, "Panel", {900.0f, 900.0f}, {0.0f, -60.0f}, title, ribbon);
  Ui::Picture(Ui::Element(card, "Emblem", Centre, {260.0f, 260.0f}, {0.0f, 150.0f}), icon, ribbon);
  Ui::Label(card, "Note", note, FontSize::Small, Palette::Muted, Centre, {800.0f, 80.0f}, {0.0f, -40.0f});
  auto button = Ui::ChunkyButton(card, "ContinueButton", Centre, {720.0f, 180.0f}, {0.0f, -240.0f},
                                 Palette::Go, "0$", FontSize::Body);
  button.label->GetSceneObject().SetName("ContinueButtonText");
  return {&o, button};
}

Screens::BaseScreen& BuildFailedScreen(SceneObject& canvas) {
  auto parts = BuildResultLayout(canvas, "FailedScreen", "LEVEL FAILED", Palette::Danger, "icon_cross",
                                 "A rival got there first");
  auto& screen = parts.screen->AddComponent<Screens::Other::FailedScreen>();
  screen.SetContent({parts.continueButton.button, parts.continueButton.label});
  return screen;
}

Screens::BaseScreen& BuildVictoryScreen(SceneObject& canvas) {
  auto parts = BuildResultLayout(canvas, "VictoryScreen", "YOU WIN!", Palette::Gold, "icon_star",
                                 "First over the line!");
  auto& screen = parts.screen->AddComponent<Screens::Other::VictoryScreen>();
  screen.SetContent({parts.continueButton.button, parts.continueButton.label});
  return screen;
}

Screens::BaseScreen& BuildLootBoxScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "LootBoxScreen");
  Ui::Backdrop(o);
  SceneObject& card = Ui::Card(o, "Panel", {900.0f, 900.0f}, {0.0f, -60.0f}, "LOOT BOX", Palette::Accent);
  Ui::Picture(Ui::Element(card, "Emblem", Centre, {260.0f, 260.0f}, {0.0f, 150.0f}), "icon_gift",
              Palette::Accent);
  KeysCounter(card, Centre, {0.0f, -50.0f});
  auto button = Ui::ChunkyButton(card, "ContinueButton", Centre, {700.0f, 180.0f}, {0.0f, -240.0f},
                                 Palette::Go, "CONTINUE", FontSize::Button);
  auto& screen = o.AddComponent<Screens::LootBox::LootBoxScreen>();
  screen.SetContent({button.button});
  return screen;
}

Screens::BaseScreen& BuildSkinGiftScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "SkinGiftScreen");
  Ui::Backdrop(o);
  SceneObject& card = Ui::Card(o, "Panel", {900.0f, 900.0f}, {0.0f, -60.0f}, "NEW SKIN", Palette::Boost);
  Ui::Picture(Ui::Element(card, "Emblem", Centre, {260.0f, 260.0f}, {0.0f, 120.0f}), "icon_gift",
              Palette::Boost);
  auto button = Ui::ChunkyButton(card, "ContinueButton", Centre, {700.0f, 180.0f}, {0.0f, -240.0f},
                                 Palette::Muted, "NO, THANKS", FontSize::Button);
  auto& screen = o.AddComponent<Screens::Other::SkinGiftScreen>();
  screen.SetContent({button.button});
  return screen;
}

}  // namespace

void BuildGameScene(Engine::Scene& scene) {
  if (auto* cameras = scene.GetWorld().TryGet<Engine::CameraSystem>()) cameras->SetDefaultBlend(0.8f);
  Engine::Camera& camera = BuildCamera(scene);
  BuildMenuStage(scene);

  SceneObject& canvas = scene.CreateUnbornObject("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  // Below every screen: a drag that starts on no control steers the player.
  SceneObject& touch = Ui::FullArea(canvas, "TouchArea");
  touch.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
  auto& input = touch.AddComponent<CoreLogic::PlayerInput>();

  // The name tags hang over the runners, under every screen.
  SceneObject& tags = Ui::FullArea(canvas, "UnitsInfoDisplay");
  auto& namesDisplay = tags.AddComponent<UI::Systems::UnitsInfoDisplay::UnitsInfoUIDisplay>();
  BuildNameTags(tags, namesDisplay);

  // Drawn in this order: the main screen, the result screens, the counters over both, and the
  // overlays, whose backdrops cover everything below them.
  SceneObject& mainLayer = Ui::FullArea(canvas, "MainLayer");
  SceneObject& results = Ui::FullArea(canvas, "Results");
  Engine::Text& levelText = BuildHud(canvas);
  SceneObject& overlays = Ui::FullArea(canvas, "Overlays");
  std::vector<Engine::Ref<Screens::BaseScreen>> screens{
      &BuildMainScreen(mainLayer, levelText), &BuildSettingsScreen(overlays), &BuildFailedScreen(results),
      &BuildVictoryScreen(results),           &BuildLootBoxScreen(overlays),  &BuildSkinGiftScreen(overlays)};

  SceneObject& screensObject = scene.CreateUnbornObject("ScreensController");
  auto& screensController = screensObject.AddComponent<Screens::ScreensController>();
  screensController.SetContent({std::move(screens)});

  SceneObject& game = scene.CreateUnbornObject("GameController");
  auto& controller = game.AddComponent<CoreLogic::GameController>();
  controller.SetContent({{TestLevelTemplate()}});

  SceneObject& context = scene.CreateUnbornObject("SceneContext");
  context.AddComponent<CoreLogic::GameInstaller>().SetContent(
      {&input, &controller, &camera, &screensController, &namesDisplay});
}

}  // namespace Tolvane::Content
