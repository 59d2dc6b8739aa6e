// What keeps every race finite: each tuning value at either edge of its range still gives a race
// that a runner finishes, a race that nobody finishes ends as lost after the time limit, and a
// runner whose position is lost to a fault leaves the race instead of being drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_builder.h"
#include "content/level_file.h"
#include "content/test_level.h"
#include "engine/core/scene_object.h"
#include "engine/util/log.h"
#include "game/autopilot/autopilot.h"
#include "game/core/level_config.h"
#include "game/flow/game_controller.h"
#include "game/units/bot.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Units::Level;
using Core::LevelConfig;

struct RaceLimits : GameFixture {
  bool DelayStart() const override { return true; }

  std::shared_ptr<std::vector<std::string>> errors = std::make_shared<std::vector<std::string>>();
  Engine::Log::SinkScope sink = Engine::DefaultLog().SetSink(
      [errors = errors](Engine::LogLevel level, std::string_view context, std::string_view message) {
        if (level == Engine::LogLevel::Error) errors->push_back(std::string(context) + ": " + std::string(message));
      });

  // The test level with `config`, started, the autopilot on the player at half skill.
  void StartRace(std::shared_ptr<LevelConfig> config) {
    world.GetRandom().Seed(1);
    Start();
    Content::LevelFile file = Content::TestLevelFile();
    if (config) file.config = std::move(config);
    world.FindFirst<Flow::GameController>()->SetContent({{Content::LevelTemplate(file, "Limits")}});
    Tap("StartButton");
    world.FindAll<Units::Player>().at(0)->GetSceneObject().AddComponent<
        Autopilot::Autopilot>(0.5f);
  }
  Level& TheLevel() { return *world.FindFirst<Flow::GameController>()->CurrentLevel(); }
  // Runs until the level completes or a little past the time limit; the game time it took.
  double RunToTheEnd() {
    Level& level = TheLevel();
    const double start = world.GetTime().GameTime();
    while (!level.IsCompleted() && world.GetTime().GameTime() - start < Level::MAX_RACE_SECONDS + 5.0) Frames(60);
    return world.GetTime().GameTime() - start;
  }
};

std::string DefaultTuning() {
  std::ifstream file(Content::LevelsFolder() / "level_config_default.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Edge {
  LevelConfig::TuningRange range;
  bool high;
};

std::vector<Edge> Edges() {
  std::vector<Edge> edges;
  for (const LevelConfig::TuningRange& range : LevelConfig::TuningRanges()) {
    edges.push_back({range, false});
    edges.push_back({range, true});
  }
  return edges;
}

struct TuningEdges : RaceLimits, ::testing::WithParamInterface<Edge> {};

TEST_P(TuningEdges, ARaceWithOneValueAtAnEdgeIsFinishedByARunner) {
  const Edge& edge = GetParam();
  nlohmann::json tuning = nlohmann::json::parse(DefaultTuning());
  const double value = edge.high ? edge.range.max : edge.range.min;
  const auto dot = edge.range.member.find('.');
  nlohmann::json& slot = dot == std::string::npos
                             ? tuning[edge.range.member]
                             : tuning[edge.range.member.substr(0, dot)][edge.range.member.substr(dot + 1)];
  slot = edge.range.whole ? nlohmann::json(static_cast<int>(value)) : nlohmann::json(value);
  StartRace(std::make_shared<LevelConfig>(LevelConfig::FromJson(tuning.dump(), "edge.json")));

  const double seconds = RunToTheEnd();
  ASSERT_TRUE(TheLevel().IsCompleted()) << "no end after " << seconds << " s";
  EXPECT_NE(TheLevel().CompletedUnit(), nullptr) << "ended by the time limit after " << seconds << " s";
  EXPECT_EQ(*errors, std::vector<std::string>{});
  std::printf("%s = %g: completed after %.0f s\n", edge.range.member.c_str(), value, seconds);
}

INSTANTIATE_TEST_SUITE_P(EveryValue, TuningEdges, ::testing::ValuesIn(Edges()), [](const auto& info) {
  std::string name = info.param.range.member + (info.param.high ? "_High" : "_Low");
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
});

TEST_F(RaceLimits, ARaceNobodyFinishesEndsAsLostAtTheTimeLimit) {
  StartRace(nullptr);
  // Nobody moves: the autopilot and every runner are stopped where they stand.
  for (auto* unit : world.FindAll<Units::BaseUnit>()) unit->GetSceneObject().SetActive(false);
  const double seconds = RunToTheEnd();
  ASSERT_TRUE(TheLevel().IsCompleted());
  EXPECT_EQ(TheLevel().CompletedUnit(), nullptr);
  EXPECT_NEAR(seconds, Level::MAX_RACE_SECONDS, 1.5);
  ASSERT_EQ(errors->size(), 1u);
  EXPECT_NE(errors->front().find("ends as lost"), std::string::npos) << errors->front();
  Seconds(3.0);
  EXPECT_EQ(Shown(), nlohmann::json{"Failed"});
}

TEST_F(RaceLimits, ARunnerWhosePositionIsNoNumberLeavesTheRaceWithOneError) {
  StartRace(nullptr);
  Frames(10);
  auto* bot = world.FindAll<Units::Bot>().at(0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  bot->GetTransform().SetPosition({nan, 0.0f, nan});
  Frames(30);
  EXPECT_FALSE(bot->GetSceneObject().ActiveInHierarchy());
  ASSERT_EQ(errors->size(), 1u);
  EXPECT_NE(errors->front().find("not a number"), std::string::npos) << errors->front();
  EXPECT_TRUE(TheLevel().IsRunning());
}

}  // namespace
}  // namespace Tolvane::Testing
