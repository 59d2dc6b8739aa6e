#include "content/game_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/confetti_layer.h"
#include "content/counters.h"
#include "content/game_text.h"
#include "content/language_row.h"
#include "content/level_builder.h"
#include "content/name_tags.h"
#include "content/notice_panel.h"
#include "content/pause_screen.h"
#include "content/race_hud.h"
#include "content/shop_data.h"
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
#include "game/shop/unit_skin_changer.h"
#include "game/units/runner_paint.h"
#include "game/shop/wear_saved_skin.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/failed_screen.h"
#include "game/ui/loot_box_screen.h"
#include "game/ui/loot_box_slot.h"
#include "game/ui/main_screen.h"
#include "game/ui/menu_stage.h"
#include "game/ui/partial_slider.h"
#include "game/ui/screens_controller.h"
#include "game/ui/settings_screen.h"
#include "game/ui/shown_with_screen.h"
#include "game/ui/skin_gift_screen.h"
#include "game/ui/units_info_ui_display.h"
#include "game/ui/victory_screen.h"
#include "game/ui/victory_screen_progress_bar.h"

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

Screens::BaseScreen& BuildMainScreen(SceneObject& canvas, Engine::Text& levelText, SceneObject& stage,
                                     UI::Notice& notice) {
  SceneObject& o = Ui::FullArea(canvas, "MainScreen");
  // Shown with the screen; it leaves by itself once the race's camera has taken over from its own.
  o.AddComponent<Screens::ShownWithScreen>().SetContent({&stage, false});
  stage.AddComponent<Screens::MenuStage>().SetContent(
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
  auto& screen = o.AddComponent<Screens::Other::MainScreen>();
  screen.SetContent({&levelText, &name, shop.button, settings.button, removeAds.button, boost.button,
                     start.button, &notice});
  return screen;
}

// The settings card: one switch row per setting, top to bottom in the order the focus walks them,
// then the remove-ads button.
Screens::BaseScreen& BuildSettingsScreen(SceneObject& canvas, UI::Notice& notice) {
  constexpr float ROW_HEIGHT = 140.0f;
  constexpr float ROW_STEP = 156.0f;
  constexpr float FIRST_ROW_Y = 590.0f;
  // The language row's button needs a finger's height inside the row.
  constexpr float LANGUAGE_ROW_HEIGHT = 172.0f;
  const auto rowY = [&](int row) { return FIRST_ROW_Y - ROW_STEP * static_cast<float>(row); };
  SceneObject& o = Ui::FullArea(canvas, "SettingsScreen");
  Ui::Backdrop(o);
  SceneObject& card =
      Ui::Card(o, "Panel", {900.0f, 1700.0f}, {0.0f, -20.0f}, Say(o, "settings_title"), Palette::Accent);
  Screens::Other::SettingsScreen::Content content;
  content.notice = &notice;
  content.musicToggle = Ui::SwitchRow(card, Say(card, "music"), "MusicToggle", rowY(0), ROW_HEIGHT);
  content.soundToggle = Ui::SwitchRow(card, Say(card, "sound"), "SoundToggle", rowY(1), ROW_HEIGHT);
  content.vibrationToggle = Ui::SwitchRow(card, Say(card, "vibration"), "VibrationToggle", rowY(2), ROW_HEIGHT);
  content.frameRateToggle = Ui::SwitchRow(card, Say(card, "frame_rate"), "FrameRateToggle", rowY(3), ROW_HEIGHT);
  content.reducedFlashesToggle = Ui::SwitchRow(card, Say(card, "soft_flashes"), "ReducedFlashesToggle", rowY(4), ROW_HEIGHT);
  content.coloursToggle = Ui::SwitchRow(card, Say(card, "colour_aid"), "ColoursToggle", rowY(5), ROW_HEIGHT);
  LanguageRow(card, rowY(6) - (LANGUAGE_ROW_HEIGHT - ROW_HEIGHT) * 0.5f, LANGUAGE_ROW_HEIGHT);
  content.removeAdsButton =
      Ui::ChunkyButton(card, "RemoveAdsButton", Centre, {620.0f, 140.0f}, {0.0f, rowY(7) - 60.0f}, Palette::Danger,
                       Say(card, "remove_ads"), FontSize::Body)
          .button;
  content.closeButton = Ui::IconButton(card, "CloseButton", {1.0f, 1.0f}, 150.0f, {-55.0f, -15.0f},
                                       Palette::Danger, "icon_cross")
                            .button;
  auto& screen = o.AddComponent<Screens::Other::SettingsScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

// The segments of the failed screen's bar: translucent pills over the fill, so the gaps between
// them cut the bar into platforms.
Engine::Template BarSegment() {
  return {"Segment", [](SceneObject& root) {
            root.AddComponent<Engine::UIRect>();
            Ui::Picture(root, "rounded_small", {0.11f, 0.13f, 0.22f, 0.16f});
          }};
}

Screens::BaseScreen& BuildFailedScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "FailedScreen");
  Ui::Backdrop(o);
  SceneObject& card =
      Ui::Card(o, "Panel", {940.0f, 1120.0f}, {0.0f, -150.0f}, Say(o, "failed_title"), Palette::Danger);
  Screens::Other::FailedScreen::Content content;
  Ui::Label(card, "ProgressCaption", Say(card, "platforms_passed"), FontSize::Small, Palette::Muted, Centre,
            {800.0f, 70.0f}, {0.0f, 380.0f});
  SceneObject& progress = Ui::Element(card, "Progress", Centre, {820.0f, 130.0f}, {0.0f, 280.0f});
  content.sliderLeftImage =
      &Ui::Picture(Ui::Element(progress, "SliderLeftImage", {0.0f, 0.5f}, {110.0f, 110.0f}, {55.0f, 0.0f}),
                   "icon_star", Palette::Danger);
  content.sliderRightImage =
      &Ui::Picture(Ui::Element(progress, "SliderRightImage", {1.0f, 0.5f}, {110.0f, 110.0f}, {-55.0f, 0.0f}),
                   "icon_star", Palette::Go);
  Engine::Slider& bar =
      Ui::Bar(progress, "Slider", Centre, {560.0f, 76.0f}, {}, Palette::Field, Palette::Danger);
  SceneObject& parts = Ui::FullArea(bar.GetSceneObject(), "Parts");
  parts.GetComponent<Engine::UIRect>()->FillParent(8.0f, 8.0f, 8.0f, 8.0f);
  auto& slider = bar.GetSceneObject().AddComponent<UI::Custom::PartialSlider>();
  slider.SetContent({&bar, BarSegment(), &parts});
  content.slider = &slider;
  Ui::Label(card, "Note", Say(card, "failed_note"), FontSize::Small, Palette::Ink, Centre, {800.0f, 80.0f},
            {0.0f, 150.0f});

  Ui::Label(card, "DoubleCaption", Say(card, "watch_and_double"), FontSize::Small, Palette::Muted, Centre,
            {800.0f, 60.0f}, {0.0f, 50.0f});
  auto doubled = Ui::ChunkyButton(card, "DoubleRewardButton", Centre, {720.0f, 180.0f}, {0.0f, -70.0f},
                                  Palette::Boost, "0", FontSize::Caption, "icon_video");
  doubled.label->GetSceneObject().SetName("DoubleRewardButtonText");
  Ui::PinIconLeft(doubled);
  auto plain = Ui::ChunkyButton(card, "ContinueButton", Centre, {720.0f, 150.0f}, {0.0f, -270.0f},
                                Palette::Go, "0$", FontSize::Button);
  plain.label->GetSceneObject().SetName("ContinueButtonText");
  auto skip = Ui::ChunkyButton(card, "SkipLevelButton", Centre, {480.0f, 120.0f}, {0.0f, -440.0f},
                               Palette::Muted, Say(card, "skip_level"), FontSize::Small, "icon_arrow_right");
  content.doubleRewardButton = doubled.button;
  content.skipLevelButton = skip.button;
  content.continueButton = plain.button;
  content.doubleRewardButtonText = doubled.label;
  content.continueButtonText = plain.label;
  auto& screen = o.AddComponent<Screens::Other::FailedScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

// The reward dial: five coloured sectors on a half disc, their multipliers, and the arrow whose
// rest direction points straight up at the 5x sector.
struct Dial {
  Engine::SceneObject* arrow = nullptr;
};

Dial BuildDial(SceneObject& card, Vector2 centre) {
  constexpr float Width = 760.0f;
  // The sector sprites are twice as wide as tall, with the dial's centre on their bottom edge.
  SceneObject& dial =
      Ui::Element(card, "Dial", Centre, {Width, Width * 0.5f}, {centre.x, centre.y + Width * 0.25f});
  struct Sector {
    const char* sprite;
    const char* label;
    Engine::Color color;
    float middle;  // degrees counterclockwise from the right
  };
  const Sector sectors[] = {{"dial_0_45", "x2", Palette::Accent, 22.5f},
                            {"dial_45_80", "x4", Palette::Go, 62.5f},
                            {"dial_80_100", "x5", Palette::Danger, 90.0f},
                            {"dial_100_135", "x3", Palette::Boost, 117.5f},
                            {"dial_135_180", "x2", Palette::Accent, 157.5f}};
  // Beyond the needle's tip, inside the sectors' rim.
  constexpr float LabelRadius = 0.40f * Width;
  for (const Sector& sector : sectors) {
    Ui::Picture(Ui::FullArea(dial, std::string("Sector") + sector.label), sector.sprite, sector.color);
    const float r = sector.middle * 3.14159265f / 180.0f;
    Engine::Text& label =
        Ui::Label(dial, std::string("Label") + sector.label, sector.label, FontSize::Small, Palette::White,
                  {0.5f, 0.0f}, {120.0f, 70.0f}, {LabelRadius * std::cos(r), LabelRadius * std::sin(r)});
    label.SetOutline(true, Ui::Darker(sector.color, 0.5f));
  }
  // The arrow turns about its hub, which sits on the dial's centre.
  constexpr float ArrowSize = 300.0f;
  SceneObject& arrow = dial.CreateChild("RouletteArrow");
  auto& rect = arrow.AddComponent<Engine::UIRect>();
  rect.PinTo({0.5f, 0.0f}, {ArrowSize, ArrowSize});
  rect.SetPivot({0.5f, 18.0f / 128.0f});
  Ui::Picture(arrow, "dial_arrow", Palette::Ink);
  arrow.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
  return {&arrow};
}

Screens::BaseScreen& BuildVictoryScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "VictoryScreen");
  Ui::Backdrop(o);
  SceneObject& card =
      Ui::Card(o, "Panel", {960.0f, 1240.0f}, {0.0f, -170.0f}, Say(o, "victory_title"), Palette::Gold);
  Screens::Other::VictoryScreen::Content content;
  const Dial dial = BuildDial(card, {0.0f, 130.0f});
  content.rouletteArrow = dial.arrow;

  auto reward = Ui::ChunkyButton(card, "RVButton", Centre, {680.0f, 180.0f}, {0.0f, -15.0f}, Palette::Boost,
                                 "0", FontSize::Caption, "icon_video");
  reward.label->GetSceneObject().SetName("RouletteButtonText");
  Ui::PinIconLeft(reward);
  auto plain = Ui::ChunkyButton(card, "ContinueButton", Centre, {620.0f, 120.0f}, {0.0f, -195.0f},
                                Palette::Muted, Say(card, "money_enough", "0"), FontSize::Small);
  plain.label->GetSceneObject().SetName("ContinueButtonText");
  content.rvButton = reward.button;
  content.continueButton = plain.button;
  content.continueButtonText = plain.label;
  content.rouletteButtonText = reward.label;

  SceneObject& skin = Ui::Element(card, "FreeSkin", Centre, {820.0f, 220.0f}, {0.0f, -420.0f});
  Ui::Picture(skin, "rounded", Palette::Field);
  Ui::Picture(Ui::Element(skin, "Gift", {0.0f, 0.5f}, {130.0f, 130.0f}, {100.0f, 0.0f}), "icon_gift",
              Palette::Boost);
  Engine::Text& caption = Ui::Label(skin, "Caption", Say(skin, "free_skin"), FontSize::Small, Palette::Ink,
                                    {0.0f, 0.5f}, {400.0f, 70.0f}, {380.0f, 50.0f});
  caption.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  Engine::Slider& bar = Ui::Bar(skin, "ProgressBar", {0.0f, 0.5f}, {420.0f, 60.0f}, {390.0f, -35.0f},
                                Palette::White, Palette::Boost);
  Engine::Text& percent = Ui::Label(skin, "Percent", "0%", FontSize::Body, Palette::Boost, {1.0f, 0.5f},
                                    {140.0f, 80.0f}, {-85.0f, -35.0f});
  auto& progress = skin.AddComponent<UI::Custom::VictoryScreenProgressBar>();
  progress.SetContent({&percent, &bar});
  content.progressBar = &progress;
  content.lootData = LootAsset();
  BuildConfetti(o);
  auto& screen = o.AddComponent<Screens::Other::VictoryScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

Engine::Ref<Screens::LootBox::LootBoxSlot> LootSlot(SceneObject& card, int index, Vector2 at) {
  SceneObject& o = Ui::Element(card, "Slot" + std::to_string(index), Centre, {250.0f, 250.0f}, at);
  Engine::Button& button = Ui::TileFace(o, 250.0f);
  Screens::LootBox::LootBoxSlot::Content content;
  content.button = &button;
  content.image = &Ui::Picture(Ui::Element(o, "Image", Centre, {120.0f, 120.0f}, {0.0f, 32.0f}), "icon_coin",
                               Palette::Gold);
  content.fullSizeImage = &Ui::Picture(Ui::Element(o, "BigImage", Centre, {150.0f, 150.0f}, {0.0f, 35.0f}),
                                       "skin_normal", Palette::Accent);
  content.text = &Ui::Label(o, "Text", "", 42.0f, Palette::Ink, Centre, {320.0f, 60.0f}, {0.0f, -82.0f});
  SceneObject& overlay = Ui::FullArea(o, "Overlay");
  Ui::Picture(overlay, "rounded", Palette::Accent);
  Ui::Picture(Ui::Element(overlay, "Mark", Centre, {130.0f, 130.0f}), "icon_question", Palette::White);
  content.overlay = &overlay;
  auto& slot = o.AddComponent<Screens::LootBox::LootBoxSlot>();
  slot.SetContent(std::move(content));
  return &slot;
}

Screens::BaseScreen& BuildLootBoxScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "LootBoxScreen");
  Ui::Backdrop(o);
  // An overlay covers the counters of the screens below, so it brings its own.
  MoneyCounter(o, {0.0f, 1.0f}, {210.0f, -110.0f});
  SceneObject& card =
      Ui::Card(o, "Panel", {960.0f, 1400.0f}, {0.0f, -160.0f}, Say(o, "loot_title"), Palette::Accent);
  Screens::LootBox::LootBoxScreen::Content content;
  Ui::Label(card, "Note", Say(card, "loot_note"), FontSize::Small, Palette::Muted, Centre, {800.0f, 60.0f},
            {0.0f, 580.0f});
  content.keysContainer = &KeysCounter(card, Centre, {0.0f, 460.0f});
  auto rv = Ui::ChunkyButton(card, "RVButton", Centre, {560.0f, 140.0f}, {0.0f, 460.0f}, Palette::Boost,
                             "+3 KEYS", FontSize::Body, "icon_video");
  content.rvButton = rv.button;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Vector2 at{static_cast<float>(column - 1) * 280.0f, 230.0f - static_cast<float>(row) * 280.0f};
      content.slots.push_back(LootSlot(card, row * 3 + column, at));
    }
  }
  content.continueButton = Ui::ChunkyButton(card, "ContinueButton", Centre, {620.0f, 150.0f}, {0.0f, -580.0f},
                                            Palette::Go, Say(card, "continue"), FontSize::Button)
                               .button;
  content.moneySprite = Engine::Sprite{"icon_coin"};
  content.data = LootAsset();
  auto& screen = o.AddComponent<Screens::LootBox::LootBoxScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

Screens::BaseScreen& BuildSkinGiftScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "SkinGiftScreen");
  Ui::Backdrop(o);
  SceneObject& card =
      Ui::Card(o, "Panel", {900.0f, 1060.0f}, {0.0f, -60.0f}, Say(o, "gift_title"), Palette::Boost);
  Screens::Other::SkinGiftScreen::Content content;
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
  auto& screen = o.AddComponent<Screens::Other::SkinGiftScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

}  // namespace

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
