// One physics step of a crowded race with the game's own rules: the test level's runners (the
// player steered by a held drag, three bots walking their lanes) on a platform of 200 grow items
// in the four colours, with 40 spilled neutral items bouncing about. Runners eat, items fly and
// grow back, and each runner that reaches the end starts a new lap, thin again.
//
// A second benchmark measures one knock-down: a full runner runs into another, which falls and
// spills five items from its pool. Between measured kicks the spilled items are gathered back into
// the fallen runner's pool and it stands up again (not timed).
//
// Both report heap allocations per measured step once the pools and the engine's lists have grown.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "content/race_templates.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/di/installer.h"
#include "engine/physics/box_collider.h"
#include "engine/storage/memory_preference_store.h"
#include "engine/ui/pointer_event_data.h"
#include "game/core/game_data_repository.h"
#include "game/core/level_config.h"
#include "game/core/level_data_repository.h"
#include "game/core/player_input.h"
#include "game/track/neutral_grow_item.h"
#include "game/track/unit_grow_items_pusher.h"
#include "game/units/bot.h"
#include "game/units/level.h"
#include "game/units/player.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Tolvane::Content::RunnerRole;
using Tolvane::Core::UnitColor;
namespace Units = Tolvane::Units;

constexpr float TrackLength = 40.0f;
constexpr int GrowItemCount = 200;
constexpr int NeutralItemCount = 40;

class BenchInstaller : public Engine::Installer {
 public:
  Tolvane::Units::Level* level = nullptr;
  Tolvane::Core::LevelConfig* config = nullptr;
  Tolvane::Core::LevelDataRepository* levelData = nullptr;
  Tolvane::Core::GameDataRepository* gameData = nullptr;
  Tolvane::Core::PlayerInput* input = nullptr;

 private:
  void InstallBindings() override {
    BindSingletonFromInstance(level);
    BindSingletonFromInstance(config);
    BindSingletonFromInstance(levelData);
    BindSingletonFromInstance(gameData);
    BindSingletonFromInstance(input);
  }
};

// Sends a runner that reaches the end of the platform back to its start, thin again.
class Lap : public Engine::Component {
 public:
  void OnPhysicsStep() override {
    Engine::Transform& t = GetTransform();
    if (t.Position().z < TrackLength - 2.0f) return;
    t.SetPosition({t.Position().x, 0.0f, 1.0f});
    GetSceneObject().GetComponent<Tolvane::Units::BaseUnit>()->SetWeight(0.0f);
  }
};

struct Race {
  Engine::World world;
  Engine::MemoryPreferenceStore store;
  Tolvane::Core::GameDataRepository gameData{store};
  Tolvane::Core::LevelDataRepository levelData;
  Tolvane::Core::LevelConfig config = Tolvane::Core::LevelConfig::FromJson(
      R"({"PlayerSpeed": 5, "BotsSpeed": 4, "GrowItemRespawnDelay": 1, "GrowItemAdditiveWeight": 0.05,
          "KickStandUpDelay": 1})",
      "bench");
  Tolvane::Units::Level* level = nullptr;
  Tolvane::Core::PlayerInput* input = nullptr;
  std::vector<Tolvane::Units::BaseUnit*> runners;

  explicit Race(const std::function<void(SceneObject&, const Tolvane::Content::RaceAssets&)>& build) {
    Engine::Container& project = Engine::SetUpInjection(world);
    const Engine::Template race{
        "Race", [&](SceneObject& root) {
          level = &root.AddComponent<Tolvane::Units::Level>();
          input = &root.CreateChild("Input").AddComponent<Tolvane::Core::PlayerInput>();
          SceneObject& floor = root.CreateChild("Platform");
          floor.GetTransform().SetPosition({0.0f, -0.5f, TrackLength * 0.5f});
          floor.AddComponent<Engine::BoxCollider>(Vector3{12.0f, 1.0f, TrackLength + 4.0f});
          const auto assets = Tolvane::Content::MakeRaceAssets();
          build(root, assets);
          auto& installer = root.AddComponent<BenchInstaller>();
          installer.level = level;
          installer.config = &config;
          installer.levelData = &levelData;
          installer.gameData = &gameData;
          installer.input = input;
        }};
    project.Instantiate(race);
    world.RunFrame(Engine::Time::FixedStep);
    for (auto* unit : world.FindAll<Tolvane::Units::BaseUnit>()) runners.push_back(unit);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(Engine::Time::FixedStep);
  }
  void HoldDragUp() {
    Engine::PointerEventData data;
    data.position = {540.0f, 600.0f};
    input->OnBeginDrag(data);
    data.position = {540.0f, 800.0f};
    input->OnDrag(data);
  }
};

constexpr std::array<UnitColor, 4> Colors{UnitColor::Red, UnitColor::Blue, UnitColor::Green,
                                          UnitColor::Purple};
constexpr std::array<float, 4> Lanes{-4.5f, -1.5f, 1.5f, 4.5f};

void BuildCrowdedPlatform(SceneObject& root, const Tolvane::Content::RaceAssets& assets) {
  std::vector<Engine::Ref<Tolvane::Track::GrowItem>> items;
  // Rows across the platform, colours mixed, so every runner meets items of its own and others'.
  for (int i = 0; i < GrowItemCount; ++i) {
    const float x = -5.4f + 0.6f * static_cast<float>(i % 19);
    const float z = 3.0f + 3.3f * static_cast<float>(i / 19);
    items.emplace_back(&Tolvane::Content::BuildGrowItem(root, assets, Colors[static_cast<std::size_t>(i % 4)],
                                                        {x, 0.0f, z}));
  }
  Tolvane::Content::BuildPlatformHolder(root, {0.0f, 1.0f, 0.0f}, {12.0f, 2.0f, 3.0f}, std::move(items));
  for (std::size_t r = 0; r < 4; ++r) {
    SceneObject& runner = Tolvane::Content::BuildRunner(
        root, assets, r == 0 ? RunnerRole::Player : RunnerRole::Bot, Colors[r], {Lanes[r], 0.0f, 0.0f});
    runner.AddComponent<Lap>();
  }
}

// The runners' pushers spill 40 items among them, flying out and bouncing on the track.
void Spill(Race& race) {
  for (int i = 0; i < NeutralItemCount / 5; ++i) {
    auto* pusher = race.runners[static_cast<std::size_t>(i) % 4]
                       ->GetSceneObject()
                       .GetComponent<Tolvane::Track::UnitGrowItemsPusher>();
    pusher->Push(5, 0.1f);
  }
}

void BM_RaceStep(benchmark::State& state) {
  Race race(&BuildCrowdedPlatform);
  race.level->Run();
  race.HoldDragUp();
  Spill(race);
  // Warm-up: laps, pickups, respawns and the pools reach their working size.
  race.Frames(6000);
  Spill(race);
  race.Frames(10);

  std::uint64_t steps = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // Counted around the step alone: the benchmark's own loop allocates as it starts and stops.
    const Bench::AllocationScope scope;
    race.world.RunFrame(Engine::Time::FixedStep);  // exactly one physics step and its frame
    allocations += scope.Count();
    ++steps;
  }
  std::size_t flying = 0;
  for (auto* item : race.world.FindAll<Tolvane::Track::NeutralGrowItem>()) flying += item->IsLying() ? 1 : 0;
  std::size_t eaten = 0;  // flying to a runner or waiting to grow back at the end
  for (auto* item : race.world.FindAll<Tolvane::Track::GrowItem>()) eaten += item->IsAvailable() ? 0 : 1;
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  state.counters["neutral_lying"] = static_cast<double>(flying);
  state.counters["grow_items_away"] = static_cast<double>(eaten);
}
BENCHMARK(BM_RaceStep)->Unit(benchmark::kMicrosecond);

void BuildTwoRunners(SceneObject& root, const Tolvane::Content::RaceAssets& assets) {
  Tolvane::Content::BuildRunner(root, assets, RunnerRole::Bot, UnitColor::Blue, {0.0f, 0.0f, 0.0f});
  Tolvane::Content::BuildRunner(root, assets, RunnerRole::Bot, UnitColor::Green, {6.0f, 0.0f, 0.0f});
}

void BM_Kick(benchmark::State& state) {
  Race race(&BuildTwoRunners);
  Tolvane::Units::BaseUnit& kicker = *race.runners[0];
  Tolvane::Units::BaseUnit& fallen = *race.runners[1];
  auto& pusher = *fallen.GetSceneObject().GetComponent<Tolvane::Track::UnitGrowItemsPusher>();
  auto kickOnce = [&] {
    kicker.SetWeight(1.0f);
    fallen.SetWeight(1.0f);
    fallen.GetTransform().SetPosition({0.75f, 0.0f, 0.0f});
    race.Frames(1);  // the contact, the kick and the spill
  };
  // Gathers the spill back into the fallen runner's pool and lets it stand up, away.
  auto recover = [&] {
    for (auto* item : race.world.FindAll<Tolvane::Track::NeutralGrowItem>()) {
      if (!item->IsLying()) continue;
      item->GetSceneObject().SetActive(false);
      pusher.AddToCache(*item);
    }
    fallen.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    race.Frames(60);
  };
  for (int i = 0; i < 5; ++i) {
    kickOnce();
    recover();
  }

  std::uint64_t kicks = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const Bench::AllocationScope scope;
    kickOnce();
    allocations += scope.Count();
    ++kicks;
    state.PauseTiming();
    if (fallen.State() != Tolvane::Units::UnitState::Kicked) state.SkipWithError("the runner did not fall");
    recover();
    state.ResumeTiming();
  }
  state.counters["allocs_per_kick"] = static_cast<double>(allocations) / static_cast<double>(kicks);
}
BENCHMARK(BM_Kick)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
