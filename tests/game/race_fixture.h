/*
 * Sets up one race in a bare world, without scenes to load or a game controller. `Build` wraps the
 * test's callback in a template, instantiates it from the project container and runs a frame; the
 * test then starts the level and moves time on with `Frames` or `Seconds`. The installer binds the
 * fixture's own config, counters and game data, so a test reads and changes the very objects the
 * race uses. `AddUnit` and `AddGrowItem` are helpers for filling the race under a given parent.
 */
#pragma once
// The least race the units and track objects play in: a level root whose own installer binds the
// level, its tuning, the race counters, the game data and the player's input; a floor; and
// whatever runners and items a test adds. Runners here are bare: a unit, its muscles resizer, a
// capsule body frozen in rotation and a pusher of plain neutral items. Driven by the real frame
// loop, one physics step per frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/di/installer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/storage/memory_preference_store.h"
#include "game/core/game_data_repository.h"
#include "game/core/level_config.h"
#include "game/core/level_data_repository.h"
#include "game/core/player_input.h"
#include "game/track/grow_item.h"
#include "game/track/neutral_grow_item.h"
#include "game/track/physics_layers.h"
#include "game/track/platform_objects_holder.h"
#include "game/track/unit_grow_items_pusher.h"
#include "game/units/bot.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "game/units/unit_muscles_resizer.h"

namespace Tolvane::Testing {

using Core::UnitColor;
using Engine::SceneObject;
using Engine::Vector3;

class RaceInstaller : public Engine::Installer {
 public:
  // Plain pointers, nothing owned: the level and the input belong to the race's root, the other
  // three to the fixture.
  struct Content {
    Units::Level* level = nullptr;
    Core::LevelConfig* config = nullptr;
    Core::LevelDataRepository* levelData = nullptr;
    Core::GameDataRepository* gameData = nullptr;
    Core::PlayerInput* input = nullptr;
  };
  void SetContent(Content content) { _content = content; }

 private:
  // Binds the pointers as they are, so the content has to be set before this runs. `Build` does
  // that in the same statement that adds the installer.
  void InstallBindings() override {
    BindSingletonFromInstance(_content.level);
    BindSingletonFromInstance(_content.config);
    BindSingletonFromInstance(_content.levelData);
    BindSingletonFromInstance(_content.gameData);
    BindSingletonFromInstance(_content.input);
  }
  Content _content;
};

// Two spheres with separate jobs: the small solid one lets the item land and roll, the larger
// trigger reaches 0.3 further out and is the one handed to the item.
inline void BuildPlainNeutralItem(SceneObject& root) {
  auto& item = root.AddComponent<Track::NeutralGrowItem>();
  auto& body = root.AddComponent<Engine::RigidBody>();
  body.SetMass(0.2f);
  // The layer goes on the solid sphere; the trigger keeps its default one.
  root.AddComponent<Engine::SphereCollider>(0.2f).SetLayer(Track::DROPPED_ITEMS_LAYER);
  auto& trigger = root.AddComponent<Engine::SphereCollider>(0.5f);
  trigger.SetIsTrigger(true);
  item.SetContent({UnitColor::Common, &trigger, &body});
}

struct RaceFixture : ::testing::Test {
  static constexpr float Step = Engine::Time::FixedStep;
  static constexpr const char* Tuning =
      R"({"PlayerSpeed": 5, "BotsSpeed": 3, "GrowItemRespawnDelay": 2, "GrowItemAdditiveWeight": 0.25,
          "KickStandUpDelay": 3, "MoneyPerPlatform": 10})";

  // Members are initialised in the order written: `gameData` needs `store` and `project` needs
  // `world`, so neither pair may change places.
  Engine::World world;
  Engine::MemoryPreferenceStore store;
  Core::GameDataRepository gameData{store};
  Core::LevelDataRepository levelData;
  Core::LevelConfig config = Core::LevelConfig::FromJson(Tuning, "race.json");
  Engine::Container& project = Engine::SetUpInjection(world);
  Engine::Template neutralItem{"NeutralItem", &BuildPlainNeutralItem};

  // Null until `Build` runs. Each call to `Build` points them at the new race.
  Units::Level* level = nullptr;
  Core::PlayerInput* input = nullptr;
  SceneObject* root = nullptr;

  // Instantiates the race with what `build` puts under the level's root, and lets one frame pass
  // (every first frame done, nothing started).
  void Build(const std::function<void(SceneObject& root)>& build, bool withFloor = true) {
    // The lambda refers to this call's arguments, which is sound because the template is
    // instantiated before `Build` returns and isn't kept.
    const Engine::Template race{
        "Race", [&](SceneObject& r) {
          level = &r.AddComponent<Units::Level>();
          input = &r.CreateChild("Input").AddComponent<Core::PlayerInput>();
          if (withFloor) {
            SceneObject& floor = r.CreateChild("Floor");
            // The box is 1 high, so a centre at -0.5 puts its top at y = 0. It reaches 20 to each
            // side.
            floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
            floor.AddComponent<Engine::BoxCollider>(Vector3(40.0f, 1.0f, 40.0f));
          }
          // `level` and `input` are already set when the callback runs, but `root` isn't: it is
          // assigned after `Instantiate` returns. The callback has to use its argument.
          build(r);
          r.AddComponent<RaceInstaller>().SetContent({level, &config, &levelData, &gameData, input});
        }};
    root = &project.Instantiate(race);
    Frames(1);
  }

  // Adds a complete runner under `parent` and returns its unit. It works for both kinds of unit;
  // the player's content has one more field than the bot's, hence the compile-time branch.
  template <class UnitType>
  UnitType& AddUnit(SceneObject& parent, UnitColor color, Vector3 position, std::string name = "Unit") {
    SceneObject& o = parent.CreateChild(std::move(name));
    o.GetTransform().SetPosition(position);
    auto& unit = o.AddComponent<UnitType>();
    if constexpr (std::is_same_v<UnitType, Units::Player>) {
      unit.SetContent({color, {}});
    } else {
      unit.SetContent({color});
    }
    o.AddComponent<Units::UnitMusclesResizer>();
    auto& capsule = o.AddComponent<Engine::CapsuleCollider>(0.4f, 1.8f);
    // Half of the 1.8 height, so the capsule's bottom is at the object's position and a unit
    // placed at y = 0 stands on the floor.
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    capsule.SetLayer(Track::UNITS_LAYER);
    o.AddComponent<Engine::RigidBody>().SetConstraints(Engine::RigidBodyConstraints::FreezeRotation);
    o.AddComponent<Track::UnitGrowItemsPusher>().SetContent({neutralItem, {0.0f, 3.0f, 0.0f}, 1.0f});
    return unit;
  }

  // A trigger without a solid collider or a body: it stays where it is put and units can run
  // through it.
  Track::GrowItem& AddGrowItem(SceneObject& parent, UnitColor color, Vector3 position) {
    SceneObject& o = parent.CreateChild("GrowItem");
    o.GetTransform().SetPosition(position);
    auto& item = o.AddComponent<Track::GrowItem>();
    auto& trigger = o.AddComponent<Engine::SphereCollider>(0.5f);
    trigger.SetIsTrigger(true);
    item.SetContent({color, &trigger});
    return item;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(Step);
  }
  // Frames until `seconds` of game time have passed since now.
  void Seconds(double seconds) {
    // Game time is a sum of steps and may end a hair below the target. Without the small
    // allowance, that rounding would cost one frame too many. Zero seconds run no frame.
    const double end = world.GetTime().GameTime() + seconds - 1e-6;
    while (world.GetTime().GameTime() < end) world.RunFrame(Step);
  }
  // Searches the whole world, not just the race's root, and leaves out items that aren't lying
  // yet. The list holds plain pointers from this moment, so ask again after running frames.
  std::vector<Track::NeutralGrowItem*> LyingItems() {
    std::vector<Track::NeutralGrowItem*> out;
    for (auto* item : world.FindAll<Track::NeutralGrowItem>()) {
      if (item->IsLying()) out.push_back(item);
    }
    return out;
  }
};

}  // namespace Tolvane::Testing
