// The autopilot racing the real game headless, through the same drag input a finger uses.
#include "game/autopilot/autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/game_scene.h"
#include "content/level_builder.h"
#include "content/level_file.h"
#include "content/passage_clock.h"
#include "content/test_level.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/util/log.h"
#include "game/flow/game_controller.h"
#include "game/track/grow_item.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Track::GrowItem;
using Autopilot::Autopilot;
using Units::BaseUnit;
using Units::Player;
using Goal = Autopilot::Goal;

struct Level {
  const char* name;
  Engine::Template (*make)(std::string);
};
const std::vector<Level> TEST_LEVELS{{Content::TEST_LEVEL_NAME, &Content::TestLevelTemplate},
                                     {Content::THRONE_LEVEL_NAME, &Content::ThroneLevelTemplate}};

// How a race ended.
struct Outcome {
  bool completed = false;
  nlohmann::json winner;  // the colour that completed the level
  double seconds = 0.0;
  double toTheLine = 0.0;                  // until the first runner crossed the finish line
  std::vector<Engine::Vector3> positions;  // every runner's, at the end
};

struct AutopilotRace : GameFixture {
  bool DelayStart() const override { return true; }

  // The game with `level` as its only level, started with the autopilot on the player.
  Autopilot& StartRace(const Engine::Template& level, float skill, std::uint64_t seed = 1) {
    world.GetRandom().Seed(seed);
    Start();
    world.FindFirst<Flow::GameController>()->SetContent({{level}});
    Tap("StartButton");
    return ThePlayer().GetSceneObject().AddComponent<Autopilot>(skill);
  }
  Player& ThePlayer() { return *world.FindAll<Player>().at(0); }
  Units::Level& TheLevel() { return *world.FindFirst<Flow::GameController>()->CurrentLevel(); }

  // Runs until the level is completed or `limit` seconds of game time have passed.
  Outcome RunRace(double limit, const std::function<void()>& eachFrame = {}) {
    const double start = world.GetTime().GameTime();
    Units::Level& level = TheLevel();
    Outcome outcome;
    while (!level.IsCompleted() && world.GetTime().GameTime() - start < limit) {
      Frames(1);
      if (!outcome.toTheLine && level.FinishedUnit()) outcome.toTheLine = world.GetTime().GameTime() - start;
      if (eachFrame) eachFrame();
    }
    outcome.completed = level.IsCompleted();
    outcome.winner = Dump()["level"]["completed"];
    outcome.seconds = world.GetTime().GameTime() - start;
    for (const BaseUnit* unit : world.FindAll<BaseUnit>())
      outcome.positions.push_back(unit->GetTransform().Position());
    return outcome;
  }

  // Whether `at` is where one of the player's items lies; the colour of the item there otherwise.
  bool IsOwnItemAt(Engine::Vector3 at) {
    for (const GrowItem* item : world.FindAll<GrowItem>()) {
      if (Engine::Vector3::Distance(item->GetTransform().Position(), at) < 1e-3f)
        return item->Color() == ThePlayer().Color();
    }
    return false;
  }
};

// A whole game of its own, for runs compared with each other.
struct Session : AutopilotRace {
  void TestBody() override {}
};

struct AutopilotOnLevel : AutopilotRace, ::testing::WithParamInterface<Level> {
  Engine::Template Template() const { return GetParam().make(GetParam().name); }
};

TEST_P(AutopilotOnLevel, AtSkillOneItWinsEatingOnlyItemsOfItsOwnColour) {
  Autopilot& pilot = StartRace(Template(), 1.0f);
  int aims = 0;
  std::optional<Engine::Vector3> aimed;
  const Outcome outcome = RunRace(60.0, [&] {
    if (pilot.CurrentGoal() != Goal::Collect || pilot.Target() == aimed) return;
    aimed = pilot.Target();
    ++aims;
    ASSERT_TRUE(aimed);
    EXPECT_TRUE(IsOwnItemAt(*aimed)) << "went for something not its own at " << aimed->x << ", " << aimed->z;
  });
  ASSERT_TRUE(outcome.completed) << "no end after " << outcome.seconds << " s";
  EXPECT_EQ(outcome.winner, "Red");
  EXPECT_GT(aims, 5);  // it eats only what its barricades need, but that is several
  EXPECT_EQ(LevelData().CompletedPlatformsCount, TheLevel().PlatformsCount());
  // Three keys on the way open the loot box first; the victory follows it.
  Seconds(3.0);
  if (Shown() == nlohmann::json{"LootBox"}) {
    Tap("ContinueButton");
    Seconds(1.0);
  }
  EXPECT_EQ(Shown(), nlohmann::json{"Victory"});
}

// A skilled pilot eats only what a barricade takes: a push needs weight to its end, while a
// one-way passage, such as a row of walls, carries the runner over whatever it weighs.
TEST_F(AutopilotRace, AtSkillOneItLeavesForItsBarricadeWithTheWeightItNeeds) {
  Content::LevelFile file = Content::TestLevelFile();
  const auto red = static_cast<std::size_t>(Core::UnitColor::Red);
  file.platforms[0].barricades[red] = {Core::BarricadeType::Bike};
  file.platforms[1].barricades[red] = {Core::BarricadeType::BrokenWall, 3};
  Autopilot& pilot = StartRace(Content::LevelTemplate(file, "PushThenRow"), 1.0f);
  std::array<std::vector<float>, 2> boardings;  // the weight at each step onto a barricade, by platform
  bool wasOn = false;
  bool ateBeforeTheRow = false;
  const Outcome outcome = RunRace(60.0, [&] {
    const Player& player = ThePlayer();
    const std::size_t platform = player.HandledHoldersCount() - 1;
    if (platform > 1) return;
    if (player.IsOnBarricade() && !wasOn) boardings[platform].push_back(player.Weight());
    wasOn = player.IsOnBarricade();
    if (platform == 1 && boardings[1].size() < 3 && pilot.CurrentGoal() == Goal::Collect)
      ateBeforeTheRow = true;
  });
  ASSERT_TRUE(outcome.completed);
  EXPECT_EQ(outcome.winner, "Red");
  ASSERT_EQ(boardings[0].size(), 1u) << "thrown off the bike";
  EXPECT_LT(boardings[0][0], 0.95f) << "ate to the full for a push that needs less";
  EXPECT_EQ(boardings[1].size(), 3u) << "one boarding a wall";
  EXPECT_FALSE(ateBeforeTheRow) << "went eating with weight enough for the walls";
  // The walls' bricks have long landed: none is left for the solver.
  int loose = 0;
  for (const Engine::RigidBody* body : world.FindAll<Engine::RigidBody>()) {
    if (body->GetSceneObject().Name() == "Brick" && body->IsActiveAndEnabled() && !body->IsKinematic()) ++loose;
  }
  EXPECT_EQ(loose, 0) << "bricks of the broken walls still simulated at the end of the race";
}

TEST_P(AutopilotOnLevel, AtSkillZeroItStillGetsThroughToTheEnd) {
  StartRace(Template(), 0.0f, 5);
  const Outcome outcome = RunRace(150.0);
  ASSERT_TRUE(outcome.completed) << "no end after " << outcome.seconds << " s";
  EXPECT_EQ(LevelData().CompletedPlatformsCount, TheLevel().PlatformsCount()) << "stuck on the way";
}

INSTANTIATE_TEST_SUITE_P(TestLevels, AutopilotOnLevel, ::testing::ValuesIn(TEST_LEVELS),
                         [](const auto& info) { return std::string(info.param.name); });

// Every level of the game, one race a case: played to a result screen with nobody stuck and no
// error logged, and won by a skilled pilot.
struct GameLevelRace : AutopilotRace, ::testing::WithParamInterface<std::size_t> {
  std::shared_ptr<std::vector<std::string>> errors = std::make_shared<std::vector<std::string>>();
  Engine::Log::SinkScope sink = Engine::DefaultLog().SetSink(
      [errors = errors](Engine::LogLevel level, std::string_view context, std::string_view message) {
        if (level == Engine::LogLevel::Error)
          errors->push_back(std::string(context) + ": " + std::string(message));
      });

  static std::vector<std::size_t> Levels() {
    std::vector<std::size_t> levels(Content::GameLevelTemplates().size());
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = i;
    return levels;
  }
  Engine::Template Level() const { return Content::GameLevelTemplates().at(GetParam()); }

  // Runs the race to its end and on to the screen that follows it.
  Outcome RaceToTheEnd(const std::function<void()>& eachFrame = {}) {
    const Outcome outcome = RunRace(150.0, eachFrame);
    std::printf("%s, %s: %s over the line after %.1f s, the level completed after %.1f s\n",
                Level().name.c_str(), ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                outcome.winner.dump().c_str(), outcome.toTheLine, outcome.seconds);
    if (outcome.completed) Seconds(3.0);
    return outcome;
  }
  void ExpectAResultScreen(const Outcome& outcome) {
    ASSERT_TRUE(outcome.completed) << "no end after " << outcome.seconds << " s";
    const nlohmann::json shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << shown;
    EXPECT_TRUE(shown[0] == "Victory" || shown[0] == "Failed" || shown[0] == "LootBox") << shown;
    EXPECT_EQ(*errors, std::vector<std::string>{});
  }
};

TEST_P(GameLevelRace, AtSkillOneTheAutopilotWins) {
  StartRace(Level(), 1.0f);
  const Outcome outcome = RaceToTheEnd();
  ExpectAResultScreen(outcome);
  EXPECT_EQ(outcome.winner, "Red");
  EXPECT_EQ(LevelData().CompletedPlatformsCount, TheLevel().PlatformsCount()) << "stuck on the way";
}

TEST_P(GameLevelRace, AtHalfSkillTheRaceEndsOnAResultScreen) {
  StartRace(Level(), 0.5f);
  ExpectAResultScreen(RaceToTheEnd());
}

TEST_P(GameLevelRace, WithThePlayerIdleABotWins) {
  StartRace(Level(), 0.5f).SetEnabled(false);
  Content::PassageClock clock(TheLevel());
  const Outcome outcome = RaceToTheEnd([&] { clock.Update(world.GetTime().GameTime()); });
  std::map<std::string_view, std::vector<double>> passed;  // the bots' seconds at full weight, by kind
  for (const Content::PassageClock::Passage& passage : clock.Passed()) {
    if (!passage.player && passage.fullWeight)
      passed[Core::ToString(passage.type)].push_back(passage.seconds);
  }
  ExpectAResultScreen(outcome);
  EXPECT_NE(outcome.winner, "Red");
  EXPECT_EQ(Shown(), nlohmann::json{"Failed"});
  // The slowest passage at full weight stays under a few seconds: a stiffer one drags the race
  // out, and a runner thrown off its push at full weight would take far longer.
  for (const auto& [kind, seconds] : passed) {
    EXPECT_LE(*std::max_element(seconds.begin(), seconds.end()), 6.0) << kind;
    std::printf("%s: %s passed at full weight in %.1f to %.1f s\n", Level().name.c_str(),
                std::string(kind).c_str(), *std::min_element(seconds.begin(), seconds.end()),
                *std::max_element(seconds.begin(), seconds.end()));
  }
}

INSTANTIATE_TEST_SUITE_P(GameLevels, GameLevelRace, ::testing::ValuesIn(GameLevelRace::Levels()),
                         [](const auto& info) { return Content::GameLevelTemplates().at(info.param).name; });

TEST_F(AutopilotRace, AtHalfSkillTheRaceEndsOnAResultScreen) {
  StartRace(Content::TestLevelTemplate(), 0.5f, 3);
  ASSERT_TRUE(RunRace(90.0).completed);
  Seconds(3.0);
  const nlohmann::json shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0] == "Victory" || shown[0] == "Failed" || shown[0] == "LootBox") << shown;
}

TEST(AutopilotRepeats, TheSameSeedPlaysTheSameRace) {
  std::vector<Outcome> outcomes;
  for (int run = 0; run < 2; ++run) {
    Session game;
    game.StartRace(Content::TestLevelTemplate(), 0.5f, 42);
    outcomes.push_back(game.RunRace(90.0));
  }
  ASSERT_TRUE(outcomes[0].completed);
  EXPECT_EQ(outcomes[0].seconds, outcomes[1].seconds);
  EXPECT_EQ(outcomes[0].winner, outcomes[1].winner);
  ASSERT_EQ(outcomes[0].positions.size(), outcomes[1].positions.size());
  for (std::size_t i = 0; i < outcomes[0].positions.size(); ++i) {
    EXPECT_EQ(outcomes[0].positions[i], outcomes[1].positions[i]) << "runner " << i;
  }
}

// Obstacles that the test level lacks, put in the player's way once the race is on.
struct Obstacle {
  const char* what;
  Engine::Vector3 centre;
  Engine::Vector3 size;
};

TEST_F(AutopilotRace, ItDrawsNothingFromTheWorldsRandomNumbers) {
  // It is input: a replay without it must see the world draw the same numbers. An unskilled pilot
  // makes random choices all the time, from a generator of its own.
  Autopilot& pilot = StartRace(Content::TestLevelTemplate(Content::TEST_LEVEL_NAME), 0.0f, 3);
  Frames(1);
  Engine::Random untouched = world.GetRandom();
  RunRace(4.0);
  EXPECT_NE(pilot.CurrentGoal(), Goal::Idle);
  EXPECT_EQ(world.GetRandom().NextUInt32(), untouched.NextUInt32());
}

TEST_F(AutopilotRace, ItFindsItsWayRoundObstaclesInItsPath) {
  const std::vector<std::vector<Obstacle>> layouts{
      {{"a pillar right in front", {-0.9f, 1.0f, 2.2f}, {1.2f, 2.0f, 1.2f}}},
      // Head-on, so sliding along it leads nowhere.
      {{"a block from the left side square across the lane", {-1.75f, 1.0f, 3.0f}, {6.5f, 2.0f, 0.6f}}},
      {{"a block from the left side across most of the track", {-1.5f, 1.0f, 10.0f}, {7.0f, 2.0f, 0.6f}},
       {"a block from the right side further on", {2.5f, 1.0f, 16.0f}, {5.0f, 2.0f, 0.6f}}},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.front().what);
    Session game;
    game.StartRace(Content::TestLevelTemplate(), 1.0f);
    for (const Obstacle& o : layout) {
      Engine::SceneObject& block = game.TheLevel().GetSceneObject().CreateChild(o.what);
      block.GetTransform().SetPosition(o.centre);
      block.AddComponent<Engine::BoxCollider>(o.size);
    }
    const Outcome outcome = game.RunRace(90.0);
    ASSERT_TRUE(outcome.completed) << "no end after " << outcome.seconds << " s";
    EXPECT_EQ(outcome.winner, "Red");
  }
}

TEST_F(AutopilotRace, TheStateShowsWhetherItIsOnAndWhatItIsAfter) {
  Start();
  EXPECT_EQ(Dump()["autopilot"], nullptr);
  static Autopilot::Settings settings{0.25f};  // outlives the world that hands it out
  Engine::ProjectContainer(world)->BindInstance<Autopilot::Settings>(settings);
  EXPECT_EQ(Dump()["autopilot"], (nlohmann::json{{"skill", 0.25f}, {"goal", "idle"}, {"target", nullptr}}));

  Tap("StartButton");
  ThePlayer().GetSceneObject().AddComponent<Autopilot>(0.25f);
  Seconds(1.0);
  const nlohmann::json racing = Dump()["autopilot"];
  EXPECT_EQ(racing["goal"], "collect");
  ASSERT_EQ(racing["target"].size(), 3u);
  EXPECT_TRUE(IsOwnItemAt({racing["target"][0], racing["target"][1], racing["target"][2]}));
}

TEST_F(AutopilotRace, AfterTheInterfaceEndsItsDragItPutsTheFingerDownAgain) {
  StartRace(Content::TestLevelTemplate(), 1.0f);
  Seconds(1.0);
  ASSERT_TRUE(ui.IsDragging());
  ui.GetInputQueue().Push(Engine::FocusLost{});  // the app went to the background and back
  Frames(1);
  ASSERT_FALSE(ui.IsDragging());
  Seconds(0.5);
  EXPECT_TRUE(ui.IsDragging());
  const Engine::Vector3 from = ThePlayer().GetTransform().Position();
  Seconds(1.0);
  EXPECT_GT(Engine::Vector3::Distance(ThePlayer().GetTransform().Position(), from), 2.0f)
      << "it steers again";
}

TEST_F(AutopilotRace, ALevelTakenAwayInTheMiddleOfADragLeavesNoFingerDown) {
  StartRace(Content::TestLevelTemplate(), 1.0f);
  Seconds(1.0);
  ASSERT_TRUE(ui.IsDragging());
  world.FindFirst<Flow::GameController>()->DeloadCurrentLevel();
  Frames(2);
  EXPECT_FALSE(ui.IsDragging());
}

}  // namespace
}  // namespace Tolvane::Testing
