// The end of every platform is closed from wall to wall: a runner that holds forward anywhere off
// its own lane, or in its own lane with nothing to spend, stops at the first platform's end on
// every shipped level, and earns nothing for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/level_file.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/flow/game_controller.h"
#include "game/track/barricade.h"
#include "game/track/physics_layers.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Core::UnitColor;
using Units::Player;

// One race of one level, the player put where the case says and then held running forward.
struct HeldRace : GameFixture {
  bool DelayStart() const override { return true; }
  void TestBody() override {}

  Player& ThePlayer() { return *world.FindAll<Player>().at(0); }

  void StartLevel(const Engine::Template& level) {
    world.GetRandom().Seed(1);
    Start();
    world.FindFirst<Flow::GameController>()->SetContent({{level}});
    Tap("StartButton");
  }
  // A finger down low on the screen and moved straight up: forward, and held there.
  void HoldForwardFrom(float x) {
    Engine::Transform& t = ThePlayer().GetTransform();
    t.SetPosition({x, t.Position().y, t.Position().z});
    ui.GetInputQueue().Push(Engine::PointerDown{0, {540.0f, 500.0f}});
    Frames(1);
    ui.GetInputQueue().Push(Engine::PointerMove{0, {540.0f, 650.0f}});
    ui.GetInputQueue().Push(Engine::PointerMove{0, {540.0f, 800.0f}});
    Frames(1);
  }
};

struct ClosedEnd : ::testing::TestWithParam<std::size_t> {
  static std::vector<std::size_t> Levels() {
    std::vector<std::size_t> levels(Content::GameLevelTemplates().size());
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = i;
    return levels;
  }
  const Content::LevelFile& File() const {
    static const std::vector<Content::LevelFile> files =
        Content::LoadLevelList(Content::LevelsFolder() / "levels.json");
    return files.at(GetParam());
  }
  Engine::Template Level() const { return Content::GameLevelTemplates().at(GetParam()); }
  float GateZ() const {
    return Content::PlatformStart(File(), 0) + Content::BarricadeFront(File(), 0) - Content::GATE_SETBACK;
  }
};

TEST_P(ClosedEnd, HoldingForwardInARivalsLaneOrAlongAWallNeverPassesTheFirstPlatform) {
  const Content::LevelFile& file = File();
  struct Start {
    std::string where;
    float x;
  };
  std::vector<Start> starts;
  for (const UnitColor rival : {UnitColor::Blue, UnitColor::Green, UnitColor::Purple})
    starts.push_back({std::string(Core::ToString(rival)) + " lane", file.lanes[static_cast<std::size_t>(rival)]});
  starts.push_back({"left wall", -file.width * 0.5f + 0.45f});
  starts.push_back({"right wall", file.width * 0.5f - 0.45f});
  for (const Start& start : starts) {
    HeldRace run;
    run.SetUp();
    run.StartLevel(Level());
    run.HoldForwardFrom(start.x);
    float furthest = -1e9f;
    // Long enough to run the first platform twice over.
    for (int frame = 0; frame < 9 * 60; ++frame) {
      run.Frames(1);
      furthest = std::max(furthest, run.ThePlayer().GetTransform().Position().z);
    }
    EXPECT_LT(furthest, GateZ()) << file.name << ", " << start.where;
    EXPECT_GT(furthest, GateZ() - 2.0f) << file.name << ", " << start.where << ": never got to the end";
    EXPECT_EQ(run.LevelData().CompletedPlatformsCount, 0) << file.name << ", " << start.where;
    EXPECT_EQ(run.LevelData().EarnedMoney, 0) << file.name << ", " << start.where;
  }
}

TEST_P(ClosedEnd, ARunnerThrownOffItsOwnBarricadeStaysInFrontOfIt) {
  const Content::LevelFile& file = File();
  using Core::BarricadeType;
  const BarricadeType kind = file.platforms[0].barricades[static_cast<std::size_t>(UnitColor::Red)].kind;
  if (kind != BarricadeType::Bike && kind != BarricadeType::Wall && kind != BarricadeType::Sizif)
    GTEST_SKIP() << "one-way: nobody is thrown off it";
  HeldRace run;
  run.SetUp();
  run.StartLevel(Level());
  // Just short of the gate in its own lane, with a few steps' worth of weight.
  Player& player = run.ThePlayer();
  player.GetTransform().SetPosition({file.lanes[0], 0.0f, GateZ() - 1.5f});
  player.SetWeight(0.05f);
  run.HoldForwardFrom(file.lanes[0]);
  bool rode = false;
  bool thrownOff = false;
  float furthestFree = -1e9f;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    run.Frames(1);
    const bool on = player.IsOnBarricade();
    if (rode && !on) thrownOff = true;
    rode = rode || on;
    if (thrownOff && !on) furthestFree = std::max(furthestFree, player.GetTransform().Position().z);
  }
  ASSERT_TRUE(thrownOff) << file.name;
  // The face of the barricade's back, where the moving part stopped: no further.
  float back = 1e9f;
  for (const auto* box :
       player.CurrentBarricade()->GetSceneObject().GetComponentsInChildren<Engine::BoxCollider>(true)) {
    if (box->Layer() == Track::BARRICADE_BLOCK_LAYER)
      back = box->GetTransform().Position().z + box->Center().z - box->Size().z * 0.5f;
  }
  ASSERT_LT(back, 1e9f) << "the barricade has no back";
  EXPECT_LT(furthestFree, back) << file.name << ": walked on past its barricade";
  EXPECT_EQ(run.LevelData().CompletedPlatformsCount, 0) << file.name;
}

INSTANTIATE_TEST_SUITE_P(ClosedEnds, ClosedEnd, ::testing::ValuesIn(ClosedEnd::Levels()),
                         [](const auto& info) { return Content::GameLevelTemplates().at(info.param).name; });

}  // namespace
}  // namespace Tolvane::Testing
