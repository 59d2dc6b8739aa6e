#include "content/test_level.h"

#include <array>
#include <memory>

#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/camera_switcher.h"
#include "game/core/level.h"
#include "game/core/level_config.h"
#include "game/core/level_installer.h"
#include "game/ui/tutorial_arrow.h"
#include "game/units/player.h"

namespace Tolvane::Content {
namespace {

using CoreLogic::UnitColor;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float PLATFORM_WIDTH = 10.0f;
constexpr float PLATFORM_LENGTH = 40.0f;

struct Runner {
  const char* name;
  UnitColor color;
  Color paint;
  float x;
};
constexpr std::array<Runner, 4> RUNNERS{{
    {"Player", UnitColor::Red, {0.93f, 0.30f, 0.27f}, -0.6f},
    {"BlueBot", UnitColor::Blue, {0.25f, 0.50f, 0.95f}, -1.8f},
    {"GreenBot", UnitColor::Green, {0.28f, 0.80f, 0.42f}, 0.6f},
    {"PurpleBot", UnitColor::Purple, {0.62f, 0.38f, 0.92f}, 1.8f},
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

void BuildPlatform(SceneObject& root) {
  SceneObject& platform = root.CreateChild("Platform");
  platform.GetTransform().SetPosition({0.0f, -0.25f, PLATFORM_LENGTH * 0.5f - 5.0f});
  platform.AddComponent<Engine::MeshRenderer>(
      Engine::PrimitiveMesh::Box({PLATFORM_WIDTH, 0.5f, PLATFORM_LENGTH}),
      Paint("Platform", Color(0.55f, 0.62f, 0.74f)));
  platform.AddComponent<Engine::BoxCollider>(Vector3(PLATFORM_WIDTH, 0.5f, PLATFORM_LENGTH));
  SceneObject& finish = root.CreateChild("FinishLine");
  finish.GetTransform().SetPosition({0.0f, 0.01f, PLATFORM_LENGTH - 8.0f});
  finish.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({PLATFORM_WIDTH, 0.04f, 1.2f}),
                                            Paint("Finish", Color(0.97f, 0.97f, 0.99f)));
}

// A chevron on the track ahead of the runners, pointing the way and bobbing back and forth.
void BuildTutorialArrow(SceneObject& root) {
  SceneObject& arrow = root.CreateChild("TutorialArrow");
  arrow.GetTransform().SetLocalPosition({0.0f, 0.08f, 4.5f});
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

std::array<SceneObject*, 4> BuildRunners(SceneObject& root) {
  std::array<SceneObject*, 4> runners{};
  Engine::CapsuleShape shape;
  shape.radius = 0.45f;
  shape.height = 1.8f;
  shape.muscleBulge = 0.45f;
  const auto body = Engine::PrimitiveMesh::Capsule(shape);
  for (std::size_t i = 0; i < RUNNERS.size(); ++i) {
    const Runner& r = RUNNERS[i];
    SceneObject& o = root.CreateChild(r.name);
    o.GetTransform().SetPosition({r.x, 0.9f, 0.0f});
    o.AddComponent<Engine::SkinnedMeshRenderer>(body, Paint(r.name, r.paint));
    auto& unit = r.color == UnitColor::Red ? o.AddComponent<InteractableObjects::Units::Player>()
                                           : o.AddComponent<InteractableObjects::Units::BaseUnit>();
    unit.SetContent({r.color});
    runners[i] = &o;
  }
  return runners;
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

void BuildLevel(SceneObject& root) {
  auto& level = root.AddComponent<CoreLogic::Level>();
  level.SetContent({1, Engine::Sprite{"icon_star"}});
  BuildPlatform(root);
  BuildTutorialArrow(root);
  const auto runners = BuildRunners(root);
  auto& switcher = root.AddComponent<CoreLogic::CameraSwitcher>();
  switcher.SetContent({
      &Camera(root, "PlayerCamera", runners[0], {0.0f, 7.0f, -9.0f}),
      &Camera(root, "RouletteCamera", runners[0], {4.0f, 4.0f, -6.0f}),
      &Camera(root, "ThroneCamera", runners[0], {0.0f, 5.0f, 8.0f}),
      &Camera(root, "BlueBotCamera", runners[1], {0.0f, 6.0f, -8.0f}),
      &Camera(root, "GreenBotCamera", runners[2], {0.0f, 6.0f, -8.0f}),
      &Camera(root, "PurpleBotCamera", runners[3], {0.0f, 6.0f, -8.0f}),
  });
  root.AddComponent<CoreLogic::LevelInstaller>().SetContent({&level, &switcher, DefaultConfig()});
}

}  // namespace

Engine::Template TestLevelTemplate(std::string name) { return {std::move(name), &BuildLevel}; }

}  // namespace Tolvane::Content
