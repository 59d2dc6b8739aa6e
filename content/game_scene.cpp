#include "content/game_scene.h"

// The scene around the screens: the camera, the podium behind the main screen, the HUD, the touch
// area, the screen stack and the controllers. Each screen's builder is under content/screens/.
#include <vector>

#include "content/counters.h"
#include "content/game_text.h"
#include "content/level_builder.h"
#include "content/name_tags.h"
#include "content/notice_panel.h"
#include "content/race_hud.h"
#include "content/screens/screen_builders.h"
#include "content/stage_props.h"
#include "content/ui_kit.h"
#include "content/visuals/part_meshes.h"
#include "content/visuals/runner_visuals.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/game_controller.h"
#include "game/core/game_installer.h"
#include "game/core/player_input.h"
#include "game/shop/unit_skin_changer.h"
#include "game/units/runner_paint.h"
#include "game/shop/wear_saved_skin.h"
#include "game/ui/screens_controller.h"
#include "game/ui/units_info_ui_display.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace Screens = UI::Systems::Screens;

constexpr Vector2 Top{0.5f, 1.0f};

Engine::Camera& BuildCamera(Engine::Scene& scene) {
  SceneObject& o = scene.CreateUnbornObject("MainCamera");
  o.GetTransform().SetPosition({0.0f, 7.0f, -9.0f});
  o.GetTransform().SetEulerAngles({28.0f, 0.0f, 0.0f});
  auto& camera = o.AddComponent<Engine::Camera>();
  camera.SetMain(true);
  camera.SetClipPlanes(0.3f, 150.0f);
  // Framed for the portrait layout: a taller phone sees the same track width, more above and below.
  const Engine::Vector2 layout = Engine::Canvas::DefaultReferenceResolution;
  camera.SetReferenceAspect(layout.x / layout.y);
  return camera;
}

// What the main screen shows behind its buttons: the four runners on a podium, away from where
// levels are made. Its camera has the lowest priority, so a level's cameras take over while a
// level exists and hand back when it is unloaded.
SceneObject& BuildMenuStage(Engine::Scene& scene) {
  SceneObject& stage = scene.CreateUnbornObject("MenuStage");
  stage.GetTransform().SetPosition({-60.0f, 0.0f, 0.0f});
  Tolvane::Content::BuildPodium(stage, {4.2f, 0.6f, 4.6f, 0.5f, -0.75f}, {0.50f, 0.36f, 0.96f});
  // The four runners in their colours, idling: red is the player, in the skin it wears; the
  // rivals each in a skin of their own.
  struct Pose {
    const char* name;
    Tolvane::CoreLogic::UnitColor color;
    Tolvane::CoreLogic::SkinType skin;
    Engine::Vector3 at;
    float yaw;
    float scale;
  };
  using Tolvane::CoreLogic::SkinType;
  using Tolvane::CoreLogic::UnitColor;
  const Pose poses[] = {
      {"RedRunner", UnitColor::Red, SkinType::Normal, {0.0f, 0.0f, -0.6f}, 180.0f, 1.25f},
      {"BlueRunner", UnitColor::Blue, SkinType::Minion, {-2.0f, 0.0f, 0.8f}, 160.0f, 1.05f},
      {"GreenRunner", UnitColor::Green, SkinType::Lego, {2.3f, 0.0f, 0.6f}, 200.0f, 1.05f},
      {"PurpleRunner", UnitColor::Purple, SkinType::Monkey, {1.1f, 0.0f, 2.0f}, 190.0f, 1.05f}};
  const auto colors = Tolvane::Content::MakeUnitColorMaterials();
  // The figures wear the chosen palette, as the runners of a race do.
  stage.AddComponent<Tolvane::InteractableObjects::Units::RunnerPaint>().SetContent(
      {{colors[0], colors[1], colors[2], colors[3]}});
  const auto controller = Tolvane::Content::MakeRunnerAnimatorController();
  // The rivals never change skin, so each is built in its own only; the player's figure has them
  // all. Their equal parts (the whole kit under the skins) are one set of meshes.
  Tolvane::Content::PartMeshes meshes;
  for (const Pose& pose : poses) {
    SceneObject& runner = stage.CreateChild(pose.name);
    runner.GetTransform().SetLocalPosition(pose.at);
    runner.GetTransform().SetLocalEulerAngles({0.0f, pose.yaw, 0.0f});
    runner.GetTransform().SetLocalScale({pose.scale, pose.scale, pose.scale});
    const bool player = pose.color == UnitColor::Red;
    Tolvane::Content::RunnerLookOptions options{.onlySkin = std::nullopt, .meshes = &meshes};
    if (!player) options.onlySkin = pose.skin;
    const auto look =
        Tolvane::Content::BuildRunnerVisuals(runner, colors[static_cast<std::size_t>(pose.color)], options);
    Tolvane::Systems::SkinChanger::UnitSkinChanger::Content skins{.currentType = pose.skin, .configs = {}};
    for (const auto& skin : look.skins) skins.configs.push_back({skin.type, skin.head, skin.body});
    auto& changer = runner.AddComponent<Tolvane::Systems::SkinChanger::UnitSkinChanger>();
    changer.SetContent(std::move(skins));
    if (player) runner.AddComponent<Tolvane::Systems::SkinChanger::WearSavedSkin>().SetContent({&changer});
    runner.AddComponent<Engine::Animator>(controller);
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
  return stage;
}

// Level caption, money and keys: in view on every screen and during the race.
Engine::Text& BuildHud(SceneObject& canvas) {
  SceneObject& hud = Ui::FullArea(canvas, "Hud");
  // Right of the race's pause button.
  MoneyCounter(hud, {0.0f, 1.0f}, {340.0f, -110.0f});
  KeysCounter(hud, {1.0f, 1.0f}, {-210.0f, -110.0f});
  Engine::Text& level = Ui::Label(hud, "LevelText", Say(hud, "level_caption", "1"), 110.0f, Palette::White,
                                  Top, {900.0f, 150.0f}, {0.0f, -290.0f});
  level.SetOutline(true, Palette::Ink);
  return level;
}

}  // namespace

// Gives the caller a list of its own, copied from the shared one. The level data behind the
// templates is not copied with it.
std::vector<Engine::Template> GameLevelTemplates() { return ListedLevelTemplates(); }

void BuildGameScene(Engine::Scene& scene) {
  if (auto* cameras = scene.GetWorld().TryGet<Engine::CameraSystem>()) {
    cameras->SetDefaultBlend(0.8f);
    // The podium stands far from the track: a blend between them would sweep across empty sky.
    const Engine::CameraBlend cut{0.0f, Engine::CameraBlendEase::Cut};
    cameras->SetBlend("MenuCamera", "", cut);
    cameras->SetBlend("", "MenuCamera", cut);
  }
  Engine::Camera& camera = BuildCamera(scene);
  SceneObject& stage = BuildMenuStage(scene);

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
  Engine::Button& pauseButton = BuildRaceHud(canvas, levelText);
  SceneObject& overlays = Ui::FullArea(canvas, "Overlays");
  // At the foot of the screen, under the main screen's START and the settings card.
  UI::Notice& notice = BuildNotice(canvas, {0.5f, 0.0f}, {0.0f, 120.0f});
  std::vector<Engine::Ref<Screens::BaseScreen>> screens{&BuildMainScreen(mainLayer, levelText, stage, notice),
                                                        &BuildSettingsScreen(overlays, notice),
                                                        &BuildFailedScreen(results),
                                                        &BuildVictoryScreen(results),
                                                        &BuildLootBoxScreen(overlays),
                                                        &BuildSkinGiftScreen(overlays),
                                                        &BuildPauseScreen(overlays)};

  SceneObject& screensObject = scene.CreateUnbornObject("ScreensController");
  auto& screensController = screensObject.AddComponent<Screens::ScreensController>();
  screensController.SetContent({std::move(screens), &pauseButton});

  SceneObject& game = scene.CreateUnbornObject("GameController");
  auto& controller = game.AddComponent<CoreLogic::GameController>();
  controller.SetContent({GameLevelTemplates()});

  SceneObject& context = scene.CreateUnbornObject("SceneContext");
  context.AddComponent<CoreLogic::GameInstaller>().SetContent(
      {&input, &controller, &camera, &screensController, &namesDisplay});
}

}  // namespace Tolvane::Content
