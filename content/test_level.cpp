#include "content/test_level.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "content/barricades.h"
#include "content/finish/finish_pieces.h"
#include "content/race_templates.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "game/actions/elevator_scripted_action.h"
#include "game/core/camera_switcher.h"
#include "game/core/level.h"
#include "game/core/level_config.h"
#include "game/core/level_installer.h"
#include "game/track/barricade.h"
#include "game/track/barricades_skip_manager.h"
#include "game/ui/tutorial_arrow.h"

namespace Tolvane::Content {
namespace {

using CoreLogic::UnitColor;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
namespace Barricades = InteractableObjects::Barricades;
using GrowItemRef = Engine::Ref<InteractableObjects::Items::GrowItems::GrowItem>;

constexpr float PLATFORM_WIDTH = 10.0f;
constexpr float PLATFORM_LENGTH = 36.0f;
constexpr float TRACK_START = -5.0f;
constexpr int PLATFORMS = 2;
// Past the last platform's barricades: the run to the finish.
constexpr float FINISH_STRETCH = 12.0f;
// The barricades close the last stretch of each platform; holders are tall enough to catch a
// runner carried over a mountain.
constexpr float BARRICADE_LENGTH = 7.0f;
constexpr float HOLDER_HEIGHT = 8.0f;

struct Runner {
  RunnerRole role;
  UnitColor color;
  float x;  // the runner's lane
};
constexpr std::array<Runner, 4> RUNNERS{{
    {RunnerRole::Player, UnitColor::Red, -0.9f},
    {RunnerRole::Bot, UnitColor::Blue, -3.3f},
    {RunnerRole::Bot, UnitColor::Green, 1.5f},
    {RunnerRole::Bot, UnitColor::Purple, 3.6f},
}};
// Every kind appears in the level: per platform, the kind each runner's lane ends with.
constexpr std::array<std::array<CoreLogic::BarricadeType, 4>, PLATFORMS> BARRICADES{{
    {CoreLogic::BarricadeType::Bike, CoreLogic::BarricadeType::Wall, CoreLogic::BarricadeType::Sizif,
     CoreLogic::BarricadeType::Mountain},
    {CoreLogic::BarricadeType::Pool, CoreLogic::BarricadeType::BrokenWall, CoreLogic::BarricadeType::Carrot,
     CoreLogic::BarricadeType::Bike},
}};

std::shared_ptr<CoreLogic::LevelConfig> DefaultConfig() {
  static const auto config = std::make_shared<CoreLogic::LevelConfig>(CoreLogic::LevelConfig::LoadFromFile(
      std::string(TOLVANE_CONTENT_DIR) + "/data/levels/level_config_default.json"));
  return config;
}

std::shared_ptr<Engine::Material> Paint(std::string name, Color color) {
  auto material = std::make_shared<Engine::Material>(std::move(name), color);
  material->SetSmoothness(0.3f);
  return material;
}

float PlatformStart(int index) { return TRACK_START + PLATFORM_LENGTH * static_cast<float>(index); }

void BuildPlatform(SceneObject& root, int index, float length = PLATFORM_LENGTH) {
  SceneObject& platform = root.CreateChild("Platform" + std::to_string(index + 1));
  platform.GetTransform().SetPosition({0.0f, -0.25f, PlatformStart(index) + length * 0.5f});
  const Color tone = index % 2 == 0 ? Color(0.55f, 0.62f, 0.74f) : Color(0.60f, 0.57f, 0.72f);
  platform.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({PLATFORM_WIDTH, 0.5f, length}),
                                              Paint("Platform", tone));
  platform.AddComponent<Engine::BoxCollider>(Vector3(PLATFORM_WIDTH, 0.5f, length));
}

// One barricade per runner at the platform's end, in the runner's lane, carrying it over to the
// next platform's holder.
std::vector<Engine::Ref<InteractableObjects::Barricades::BaseBarricadeProvider>> BuildBarricades(
    SceneObject& root, const RaceAssets& assets, int platform) {
  std::vector<Engine::Ref<InteractableObjects::Barricades::BaseBarricadeProvider>> providers;
  const float front = PlatformStart(platform + 1) - BARRICADE_LENGTH;
  for (std::size_t r = 0; r < RUNNERS.size(); ++r) {
    const BarricadeLane lane{BARRICADES[static_cast<std::size_t>(platform)][r],
                             RUNNERS[r].color,
                             {RUNNERS[r].x, 0.0f, front},
                             BARRICADE_LENGTH + 1.0f};
    providers.emplace_back(&BuildBarricade(root, assets, lane));
  }
  return providers;
}

// Unseen walls along the sides and across the end keep every runner on the track.
void BuildWalls(SceneObject& root) {
  const float length = PLATFORM_LENGTH * PLATFORMS + FINISH_STRETCH;
  const float middle = TRACK_START + length * 0.5f;
  struct Wall {
    const char* name;
    Vector3 centre;
    Vector3 size;
  };
  // The far end is closed by the finish built after the last platform.
  const std::array<Wall, 3> walls{{
      {"WallLeft", {-PLATFORM_WIDTH * 0.5f - 0.25f, 1.0f, middle}, {0.5f, 2.0f, length}},
      {"WallRight", {PLATFORM_WIDTH * 0.5f + 0.25f, 1.0f, middle}, {0.5f, 2.0f, length}},
      {"WallBack", {0.0f, 1.0f, TRACK_START - 0.25f}, {PLATFORM_WIDTH, 2.0f, 0.5f}},
  }};
  for (const Wall& wall : walls) {
    SceneObject& o = root.CreateChild(wall.name);
    o.GetTransform().SetPosition(wall.centre);
    o.AddComponent<Engine::BoxCollider>(wall.size);
  }
}

// Each bot finds its colour in its own lane; the player's red items zigzag across the track, and
// a few of every colour lie off their lanes, in the others' way.
std::vector<GrowItemRef> BuildItems(SceneObject& root, const RaceAssets& assets, int platform) {
  std::vector<GrowItemRef> items;
  const float start = PlatformStart(platform);
  for (int row = 0; row < 6; ++row) {
    const float z = start + 7.0f + 4.0f * static_cast<float>(row);
    for (std::size_t r = 1; r < RUNNERS.size(); ++r) {
      items.emplace_back(&BuildGrowItem(root, assets, RUNNERS[r].color, {RUNNERS[r].x, 0.0f, z}));
    }
    const float redX = (row % 2 == 0 ? -1.0f : 1.0f) * 1.4f - 0.4f;
    items.emplace_back(&BuildGrowItem(root, assets, UnitColor::Red, {redX, 0.0f, z + 1.5f}));
    items.emplace_back(&BuildGrowItem(root, assets, UnitColor::Red, {redX + 0.9f, 0.0f, z + 1.5f}));
  }
  const std::array<UnitColor, 4> strays{UnitColor::Green, UnitColor::Purple, UnitColor::Blue, UnitColor::Red};
  for (std::size_t i = 0; i < strays.size(); ++i) {
    const float x = -0.9f + 1.2f * static_cast<float>(i % 2 == 0 ? 1 : -1);
    items.emplace_back(
        &BuildGrowItem(root, assets, strays[i], {x, 0.0f, start + 9.0f + 6.0f * static_cast<float>(i)}));
  }
  return items;
}

void BuildPickups(SceneObject& root, const RaceAssets& assets, int platform) {
  const float start = PlatformStart(platform);
  for (int i = 0; i < 5; ++i) {
    BuildCoin(root, assets, {-0.9f + (i % 2 == 0 ? 0.6f : -0.6f), 0.0f, start + 6.0f + 5.0f * static_cast<float>(i)},
              10);
  }
  // Three keys on the first platform, a fourth on the second: one too many to carry.
  const int keys = platform == 0 ? 3 : 1;
  for (int i = 0; i < keys; ++i) BuildKey(root, assets, {0.2f, 0.0f, start + 12.0f + 8.0f * static_cast<float>(i)});
}

// A chevron on the track ahead of the runners, pointing the way and bobbing back and forth.
void BuildTutorialArrow(SceneObject& root) {
  SceneObject& arrow = root.CreateChild("TutorialArrow");
  arrow.GetTransform().SetLocalPosition({-0.9f, 0.08f, 3.5f});
  const auto bar = Engine::PrimitiveMesh::Box({0.35f, 0.06f, 1.6f});
  const auto paint = Paint("Arrow", Color(1.0f, 0.80f, 0.22f));
  for (const float side : {-1.0f, 1.0f}) {
    SceneObject& half = arrow.CreateChild(side < 0.0f ? "Left" : "Right");
    half.GetTransform().SetLocalPosition({side * 0.5f, 0.0f, 0.0f});
    half.GetTransform().SetLocalEulerAngles({0.0f, -side * 45.0f, 0.0f});
    half.AddComponent<Engine::MeshRenderer>(bar, paint);
  }
  arrow.AddComponent<Assets::TutorialArrow>();
}

// The lift beside the second platform's barricades: a pad with a button near the left side of
// the platform's end, rails up, over the barricades and down short of the finish line (which would
// take over a runner still riding), and a skip manager for every barricade it passes.
void BuildElevator(SceneObject& root,
                   const std::vector<Engine::Ref<Barricades::BaseBarricadeProvider>>& passed) {
  constexpr float X = -4.4f;
  constexpr float TOP = 4.5f;
  const float front = PlatformStart(2) - BARRICADE_LENGTH;
  const std::array<Vector3, 4> path{{{X, 0.0f, front - 4.0f},
                                     {X, TOP, front - 4.0f},
                                     {X, TOP, PlatformStart(2) - 3.5f},
                                     {X, 0.0f, PlatformStart(2) - 2.5f}}};
  SceneObject& elevator = root.CreateChild("Elevator");
  elevator.GetTransform().SetPosition(path.front() + Vector3(0.0f, 1.0f, 0.0f));
  SceneObject& pad = elevator.CreateChild("Pad");
  pad.GetTransform().SetPosition(path.front() + Vector3(0.0f, 0.05f, 0.0f));
  pad.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(0.6f, 0.1f, 20),
                                         Paint("ElevatorPad", Color(0.35f, 0.38f, 0.45f)));
  SceneObject& button = elevator.CreateChild("ElevatorButton");
  button.GetTransform().SetPosition(path.front() + Vector3(0.0f, 0.14f, 0.0f));
  button.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(0.25f, 0.08f, 16),
                                            Paint("ElevatorButton", Color(0.95f, 0.2f, 0.18f)));
  // Two rails along every leg of the ride.
  const auto rail = Paint("ElevatorRail", Color(0.85f, 0.68f, 0.2f));
  std::vector<Engine::Ref<SceneObject>> points;
  for (std::size_t i = 0; i < path.size(); ++i) {
    SceneObject& point = elevator.CreateChild("ElevatorPoint" + std::to_string(i + 1));
    point.GetTransform().SetPosition(path[i]);
    points.emplace_back(&point);
    if (i == 0) continue;
    const Vector3 run = path[i] - path[i - 1];
    const float pitch = std::atan2(-run.y, std::abs(run.z)) * 180.0f / 3.14159265f;
    for (const float side : {-0.45f, 0.45f}) {
      SceneObject& bar = elevator.CreateChild("Rail");
      bar.GetTransform().SetPosition((path[i] + path[i - 1]) * 0.5f + Vector3(side, 0.0f, 0.0f));
      bar.GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
      bar.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({0.1f, 0.1f, run.Magnitude()}), rail);
    }
  }
  Barricades::BarricadesSkipManager::Content skipped;
  for (const auto& provider : passed) {
    if (!provider) continue;
    for (Barricades::Barricade* b :
         provider->GetSceneObject().GetComponentsInChildren<Barricades::Barricade>(true))
      skipped.barricads.emplace_back(b);
  }
  auto& skipper = elevator.AddComponent<Barricades::BarricadesSkipManager>();
  skipper.SetContent(std::move(skipped));
  elevator.AddComponent<Engine::BoxCollider>(Vector3(1.0f, 2.0f, 1.0f)).SetIsTrigger(true);
  elevator.AddComponent<InteractableObjects::ScriptedActions::ElevatorScriptedAction>().SetContent(
      {std::move(points), &button, &skipper});
}

// The token that fills a runner's weight, a golden cube on the first platform's left side.
void BuildElevatorItem(SceneObject& root) {
  SceneObject& item = root.CreateChild("ElevatorItem");
  item.GetTransform().SetPosition({-4.2f, 0.5f, PlatformStart(0) + 17.0f});
  item.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({0.5f, 0.5f, 0.5f}),
                                          Paint("ElevatorItem", Color(1.0f, 0.82f, 0.25f)));
  item.AddComponent<Engine::BoxCollider>(Vector3(0.7f, 1.0f, 0.7f)).SetIsTrigger(true);
  item.AddComponent<InteractableObjects::ScriptedActions::ElevatorItemScriptedAction>();
}

// A snow ramp near the right side of the first platform, ending in the trigger of the barricade
// in that lane.
void BuildSlide(SceneObject& root) {
  const float front = PlatformStart(1) - BARRICADE_LENGTH;
  BuildMountainSlide(root, {4.3f, 1.6f, front - 9.0f}, {4.3f, 0.4f, front}, 1.5f, 0.9f);
}

Engine::VirtualCamera& Camera(SceneObject& root, std::string name, SceneObject* follow, Vector3 offset) {
  SceneObject& o = root.CreateChild(std::move(name));
  auto& camera = o.AddComponent<Engine::VirtualCamera>();
  camera.SetFollow(follow);
  camera.SetFollowOffset(offset);
  camera.SetLookAt(follow);
  camera.SetLookAtOffset({0.0f, 0.5f, 4.0f});
  camera.SetFieldOfView(55.0f);
  return camera;
}

// A camera standing `offset` from a fixed point of the track and looking at it.
Engine::VirtualCamera& ViewCamera(SceneObject& root, std::string name, SceneObject* view, Vector3 offset) {
  SceneObject& o = root.CreateChild(std::move(name));
  auto& camera = o.AddComponent<Engine::VirtualCamera>();
  camera.SetFollow(view);
  camera.SetFollowOffset(offset);
  camera.SetLookAt(view);
  camera.SetFieldOfView(55.0f);
  return camera;
}

void BuildLevel(SceneObject& root, bool throneFinish) {
  auto& level = root.AddComponent<CoreLogic::Level>();
  level.SetContent({PLATFORMS, Engine::Sprite{"icon_star"}});
  const RaceAssets assets = MakeRaceAssets();
  for (int p = 0; p < PLATFORMS; ++p) {
    BuildPlatform(root, p);
    std::vector<GrowItemRef> items = BuildItems(root, assets, p);
    BuildPickups(root, assets, p);
    auto& holder =
        BuildPlatformHolder(root, {0.0f, HOLDER_HEIGHT * 0.5f, PlatformStart(p) + (p == 0 ? 5.0f : 1.5f)},
                            {PLATFORM_WIDTH, HOLDER_HEIGHT, p == 0 ? 4.0f : 3.0f}, std::move(items));
    auto barricades = BuildBarricades(root, assets, p);
    if (throneFinish && p == 1) BuildElevator(root, barricades);
    holder.SetContent({holder.GetContent().growItemsOnPlatform, std::move(barricades)});
  }
  if (throneFinish) {
    BuildElevatorItem(root);
    BuildSlide(root);
  }
  BuildWalls(root);
  BuildTutorialArrow(root);
  // The finish where the last barricades let go: the wheel, then a kick row whose last block no
  // boost beats.
  FinishLayout finishLayout;
  finishLayout.lineZ = PlatformStart(PLATFORMS) + 0.5f;
  finishLayout.trackWidth = PLATFORM_WIDTH;
  if (!throneFinish) finishLayout.kickRow = {{3.0f, 2}, {5.0f, 3}, {7.0f, 4}, {10.0f, 5}, {15.0f, 10}};
  const FinishPieces finish = BuildFinish(root, assets, finishLayout);
  std::array<SceneObject*, 4> runners{};
  for (std::size_t i = 0; i < RUNNERS.size(); ++i) {
    runners[i] = &BuildRunner(root, assets, RUNNERS[i].role, RUNNERS[i].color, {RUNNERS[i].x, 0.0f, 0.0f});
  }
  auto& switcher = root.AddComponent<CoreLogic::CameraSwitcher>();
  switcher.SetContent({
      &Camera(root, "PlayerCamera", runners[0], {0.0f, 7.0f, -9.0f}),
      &ViewCamera(root, "RouletteCamera", finish.rouletteView, {0.0f, -3.5f, -9.0f}),
      finish.throneView ? &ViewCamera(root, "ThroneCamera", finish.throneView, {0.0f, 1.2f, -7.5f})
                        : &Camera(root, "ThroneCamera", runners[0], {0.0f, 5.0f, 8.0f}),
      &Camera(root, "BlueBotCamera", runners[1], {0.0f, 6.0f, -8.0f}),
      &Camera(root, "GreenBotCamera", runners[2], {0.0f, 6.0f, -8.0f}),
      &Camera(root, "PurpleBotCamera", runners[3], {0.0f, 6.0f, -8.0f}),
  });
  root.AddComponent<CoreLogic::LevelInstaller>().SetContent({&level, &switcher, DefaultConfig()});
}

}  // namespace

Engine::Template TestLevelTemplate(std::string name) {
  return {std::move(name), [](SceneObject& root) { BuildLevel(root, false); }};
}

Engine::Template ThroneLevelTemplate(std::string name) {
  return {std::move(name), [](SceneObject& root) { BuildLevel(root, true); }};
}

}  // namespace Tolvane::Content
