// The state hash a recording keeps, and starting the game at a chosen level.
#include "content/game_automation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "game/autopilot/autopilot.h"
#include "game/core/game_data_repository.h"
#include "game/units/base_unit.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Autopilot::Autopilot;
using Units::BaseUnit;

struct StateHashTest : GameFixture {
  Autopilot::Settings autopilot{0.5f};
  void SetUp() override {
    Start();
    Tap("StartButton");
    Seconds(1.0);
  }
};

TEST_F(StateHashTest, FollowsTheRunnersToTheLastBitButNotTheAutopilot) {
  // No frame runs from here to the end of the test, so a change in the hash can come only from the
  // edits made between the calls.
  const std::uint64_t before = Content::StateHash(world);
  EXPECT_EQ(Content::StateHash(world), before);
  // The autopilot is input: switching it on changes what a replay must agree on not at all.
  Engine::ProjectContainer(world)->BindInstance<Autopilot::Settings>(autopilot);
  EXPECT_EQ(Content::StateHash(world), before);

  BaseUnit& runner = *world.FindAll<BaseUnit>().at(2);
  Engine::Transform& at = runner.GetSceneObject().GetTransform();
  const Engine::Vector3 p = at.Position();
  // Moves the runner by the smallest step a float can take: from 1.0 it would go to about
  // 1.00000012.
  at.SetPosition({std::nextafter(p.x, 1e9f), p.y, p.z});
  EXPECT_NE(Content::StateHash(world), before);
  at.SetPosition(p);
  EXPECT_EQ(Content::StateHash(world), before);

  // The position is back where it was, so the money alone must change the hash.
  Data().Money.SetValue(Data().Money.Value() + 1);
  EXPECT_NE(Content::StateHash(world), before);
}

TEST(StartGame, PutsTheSaveRecordAtTheLevelAndReturnsItAsTheGameStartsFromIt) {
  // Declared before the world so that it outlives it, since the world is given this very store.
  Engine::MemoryPreferenceStore store;
  store.SetString(Core::GameDataRepository::PP_SAVE_DATA_KEY, R"({"Money":70,"Level":2})");
  Engine::World world;
  Engine::SetUpInjection(world).BindInstance<Engine::PreferenceStore>(store);
  const std::string record = Content::StartGame(world, 5);
  // Money must come through untouched while Level goes from 2 to 5. Only these parts are searched
  // for, as the record may hold more.
  EXPECT_NE(record.find("\"Money\":70"), std::string::npos) << record;
  EXPECT_NE(record.find("\"Level\":5"), std::string::npos) << record;
  // The dump after one frame shows that the game itself took up the level, which the returned text
  // alone would not prove.
  world.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(Content::DumpState(world)["game"]["Level"], 5);
}

}  // namespace
}  // namespace Tolvane::Testing
