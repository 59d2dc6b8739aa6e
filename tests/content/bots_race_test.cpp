/*
 * Runs the test level with nobody steering the player, to see the bots race it out, and then looks
 * over how its barricades are laid out. Both tests go through Start, PlayTestLevel and a tap on
 * StartButton, in that order, since the start is delayed. The race is followed through the state
 * dump, while the layout is read from the live objects without running the race. Errors logged on
 * the way are gathered in a list that must be empty at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/util/log.h"
#include "game/track/barricade.h"
#include "game/track/barricade_providers.h"
#include "game/track/platform_objects_holder.h"
#include "game/track/sizif_sphere.h"
#include "game/units/bot.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Units::Bot;

struct BotsRaceOnTestLevel : GameFixture {
  bool DelayStart() const override { return true; }
  std::shared_ptr<std::vector<std::string>> errors = std::make_shared<std::vector<std::string>>();
  // The handler holds its own copy of the shared pointer, so the list lives as long as the handler
  // does. It must be declared after errors, because members are initialised in order of
  // declaration.
  Engine::Log::SinkScope sink = Engine::DefaultLog().SetSink(
      [errors = errors](Engine::LogLevel level, std::string_view context, std::string_view message) {
        if (level == Engine::LogLevel::Error)
          errors->push_back(std::string(context) + ": " + std::string(message));
      });
};

// The player stands still; the three bots collect, pass the barricades of both platforms on their
// own, and the first of them over the line wins the race.
TEST_F(BotsRaceOnTestLevel, TheBotsAlonePassBothBarricadesAndOneWinsAtTheLine) {
  Start();
  PlayTestLevel();
  Tap("StartButton");
  const auto bots = world.FindAll<Bot>();
  ASSERT_EQ(bots.size(), 3u);
  // The limit in game time turns a stuck race into a failed assertion instead of an endless loop.
  const double end = world.GetTime().GameTime() + 150.0;
  while (Dump()["level"]["finished"].is_null() && world.GetTime().GameTime() < end) Frames(30);
  const auto finished = Dump()["level"]["finished"];
  ASSERT_TRUE(finished.is_string()) << "no bot reached the line";
  EXPECT_NE(finished, "Red");
  // The dump names the winner by colour, so the bot is found by comparing names. The others are
  // skipped, as they may still be anywhere on the track.
  for (const Bot* bot : bots) {
    if (Core::ToString(bot->Color()) != finished.get<std::string>()) continue;
    EXPECT_EQ(bot->HandledHoldersCount(), 2u) << "the winner passed through both platforms";
    EXPECT_EQ(bot->State(), Units::UnitState::Scripted);
    EXPECT_FALSE(bot->IsOnBarricade()) << "the line let it go of its last barricade";
  }
  EXPECT_EQ(*errors, std::vector<std::string>{});
  std::printf("a bot reached the line after %.1f s of game time\n", world.GetTime().GameTime());
}

// Each platform holds a barricade for every runner, and between them the level has every kind; a
// broken wall is a row that moves on to its next wall when one is done with.
TEST_F(BotsRaceOnTestLevel, EveryRunnerHasABarricadeOnEachPlatformAndEveryKindIsThere) {
  Start();
  PlayTestLevel();
  Tap("StartButton");
  using Track::Barricade;
  using Units::BaseUnit;
  auto holders = world.FindAll<Track::PlatformObjectsHolder>();
  ASSERT_EQ(holders.size(), 2u);
  std::set<Core::BarricadeType> kinds;
  int withBarricades = 0;
  for (const auto* holder : holders) {
    if (holder->GetContent().barricadesOnPlatform.empty()) continue;
    ++withBarricades;
    for (const BaseUnit* unit : world.FindAll<BaseUnit>()) {
      const Barricade* barricade = holder->GetBarricadeFor(*unit);
      ASSERT_NE(barricade, nullptr);
      EXPECT_EQ(barricade->TargetUnitColor(), unit->Color());
      // Repeats fall together in the set: four runners on two platforms make eight barricades for
      // seven kinds.
      kinds.insert(barricade->Type());
    }
  }
  EXPECT_EQ(withBarricades, 2);
  EXPECT_EQ(kinds.size(), 7u);

  auto rows = world.FindAll<Track::MultiBarricadeProvider>();
  ASSERT_EQ(rows.size(), 1u);
  Barricade* first = rows[0]->GetBarricade();
  ASSERT_NE(first, nullptr);
  // Raising the event by hand needs no runner at the wall, and the row must have moved on by the
  // time the call returns.
  first->GetContent().completed.Invoke();
  EXPECT_NE(rows[0]->GetBarricade(), first);
  EXPECT_NE(rows[0]->GetBarricade(), nullptr);

  for (Barricade* barricade : world.FindAll<Barricade>()) {
    if (barricade->Type() != Core::BarricadeType::Sizif) continue;
    barricade->Move();
    auto* sphere =
        barricade->GetSceneObject().GetComponentInChildren<Track::SizifSphere>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->Angle(), -2.5f);
  }
  EXPECT_EQ(*errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace Tolvane::Testing
