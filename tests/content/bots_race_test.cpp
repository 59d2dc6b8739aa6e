#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/util/log.h"
#include "game/track/barricade.h"
#include "game/units/bot.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using InteractableObjects::Units::Bot;

struct BotsRaceOnTestLevel : GameFixture {
  bool DelayStart() const override { return true; }
  std::shared_ptr<std::vector<std::string>> errors = std::make_shared<std::vector<std::string>>();
  Engine::Log::SinkScope sink = Engine::DefaultLog().SetSink(
      [errors = errors](Engine::LogLevel level, std::string_view context, std::string_view message) {
        if (level == Engine::LogLevel::Error)
          errors->push_back(std::string(context) + ": " + std::string(message));
      });
};

// The player stands still; the three bots collect, pass the barricades of both platforms and
// reach the finish stretch on their own.
TEST_F(BotsRaceOnTestLevel, TheBotsAlonePassBothBarricadesAndReachTheEnd) {
  Start();
  Tap("StartButton");
  const auto bots = world.FindAll<Bot>();
  ASSERT_EQ(bots.size(), 3u);
  const double end = world.GetTime().GameTime() + 150.0;
  const auto allThere = [&] {
    for (const Bot* bot : bots) {
      if (bot->HandledHoldersCount() < 3) return false;
    }
    return true;
  };
  while (!allThere() && world.GetTime().GameTime() < end) Frames(30);
  for (const Bot* bot : bots) {
    SCOPED_TRACE(bot->GetSceneObject().Name());
    EXPECT_EQ(bot->HandledHoldersCount(), 3u);
    EXPECT_EQ(bot->State(), InteractableObjects::Units::UnitState::Free);
  }
  EXPECT_EQ(*errors, std::vector<std::string>{});
  std::printf("bots reached the end after %.1f s of game time\n", world.GetTime().GameTime());
}

}  // namespace
}  // namespace Tolvane::Testing
