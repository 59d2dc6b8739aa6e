/*
 * Plays a real race on the test level and checks what the runners, the weight and knock-down
 * rules, the pickup flash and the bots' looks do in it. Each test calls StartRace first, which
 * starts the scene, installs the level and taps the start button. The tests then act through
 * pushed pointer input or by setting positions and weights directly, let frames run, and read the
 * result from the live objects or from the dumped state.
 */
#include <gtest/gtest.h>

#include "content/race_templates.h"
#include "engine/di/container.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/track/neutral_grow_item.h"
#include "game/units/bot.h"
#include "game/units/grow_item_consume_effect.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "game/units/unit_skin_changer.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Units::BaseUnit;
using Units::Bot;
using Units::Player;
using Units::UnitState;

// The game as it starts, with the test level's race under way.
struct RaceOnTestLevel : GameFixture {
  // Holds back the fixture's own start, so that StartRace decides when Start runs and what follows
  // it.
  bool DelayStart() const override { return true; }
  // The skin is written before the start button is tapped, so the race that the tap begins already
  // finds it.
  void StartRace(Core::SkinType skin = Core::SkinType::Normal) {
    Start();
    PlayTestLevel();
    Data().UnitSkinType = skin;
    Tap("StartButton");
    Frames(2);
  }
  std::vector<BaseUnit*> Units() { return world.FindAll<BaseUnit>(); }
  Player& ThePlayer() { return *world.FindAll<Player>().at(0); }
  // Each move gets a frame of its own, so the finger climbs from y 600 to 760 in four steps of 40
  // instead of one jump. It is held there for the given time and released at the same point, so
  // that the release adds no movement.
  void DragUp(float seconds) {
    const Engine::Vector2 from{540.0f, 600.0f};
    ui.GetInputQueue().Push(Engine::PointerDown{0, from});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
      ui.GetInputQueue().Push(
          Engine::PointerMove{0, from + Engine::Vector2{0.0f, 40.0f * static_cast<float>(i)}});
      Frames(1);
    }
    Seconds(seconds);
    ui.GetInputQueue().Push(Engine::PointerUp{0, from + Engine::Vector2{0.0f, 160.0f}});
    Frames(1);
  }
};

TEST_F(RaceOnTestLevel, FourRunnersStartInTheFirstHolderAndThePlayerGrowsByRunningThroughItsItems) {
  StartRace();
  const auto units = Units();
  ASSERT_EQ(units.size(), 4u);
  for (BaseUnit* unit : units) {
    EXPECT_TRUE(unit->IsActive());
    EXPECT_EQ(unit->HandledHoldersCount(), 1u) << "level content places every runner in its first holder";
  }
  EXPECT_EQ(LevelData().CompletedPlatformsCount, 0) << "standing at the start has passed nothing";
  EXPECT_EQ(LevelData().EarnedMoney, 0);
  DragUp(4.0f);
  EXPECT_GT(ThePlayer().GetTransform().Position().z, 10.0f);
  EXPECT_GT(ThePlayer().Weight(), 0.1f);
  const auto dumped = Dump()["units"];
  // The player comes first in the dump and the bots after it, which is why entry 1 is the blue bot
  // here and in the knock-down test.
  ASSERT_EQ(dumped.size(), 4u);
  EXPECT_EQ(dumped[0]["player"], true);
  EXPECT_FLOAT_EQ(dumped[0]["weight"].get<float>(), ThePlayer().Weight());
  EXPECT_EQ(dumped[1]["color"], "Blue");
}

TEST_F(RaceOnTestLevel, AHeavierPlayerKnocksABotDownAndItSpillsItsWeight) {
  StartRace();
  Player& player = ThePlayer();
  Bot& bot = *world.FindAll<Bot>().at(0);
  player.SetWeight(0.9f);
  bot.SetWeight(0.6f);
  // Puts the player 0.75 to the side of the bot, close enough for the two to meet within the three
  // frames.
  player.GetTransform().SetPosition(bot.GetTransform().Position() + Engine::Vector3{0.75f, 0.0f, 0.0f});
  Frames(3);
  EXPECT_EQ(bot.State(), UnitState::Kicked);
  EXPECT_EQ(bot.Weight(), 0.0f);
  EXPECT_EQ(Dump()["units"][1]["state"], "Kicked");
  std::size_t spilled = 0;
  for (auto* item : world.FindAll<Track::NeutralGrowItem>()) {
    if (item->IsLying() || item->IsFlying()) ++spilled;
  }
  EXPECT_EQ(spilled, 3u);
  // Takes the player far from the bot, so that no second knock can keep it down while it recovers.
  player.GetTransform().SetPosition({-3.0f, 0.0f, 20.0f});
  Seconds(2.5);
  EXPECT_EQ(bot.State(), UnitState::Free);
}

TEST_F(RaceOnTestLevel, ThePickupFlashShowsOnTheSkinThePlayerWears) {
  StartRace(Core::SkinType::Lego);
  Player& player = ThePlayer();
  auto& effect = *player.GetSceneObject().GetComponent<Units::GrowItemConsumeEffect>();
  // Bodies are indexed by skin type, so the size check has to pass before the cast below can serve
  // as an index.
  const auto& bodies = effect.GetContent().bodies;
  ASSERT_EQ(bodies.size(), Core::SKIN_TYPE_NAMES.size());
  const auto lego = static_cast<std::size_t>(Core::SkinType::Lego);
  EXPECT_TRUE(bodies[lego]->GetSceneObject().ActiveSelf());
  // Kept from before the flash, to prove that this same material comes back after it.
  const auto own = bodies[lego]->SharedMaterial();
  effect.OnConsumed();
  EXPECT_EQ(bodies[lego]->SharedMaterial(), effect.GetContent().effectMaterial);
  EXPECT_NE(bodies[0]->SharedMaterial(), effect.GetContent().effectMaterial);
  Seconds(0.2);
  EXPECT_EQ(bodies[lego]->SharedMaterial(), own);
}

TEST_F(RaceOnTestLevel, BotsWearASkinEachAndTheirTagsShowAName) {
  StartRace();
  for (Bot* bot : world.FindAll<Bot>()) {
    const auto& configs =
        bot->GetSceneObject().GetComponent<Units::UnitSkinChanger>()->GetContent().configs;
    int shown = 0;
    // Counts the active heads over all skins: 0 would be a bot without a skin, 2 or more a bot
    // wearing several at once.
    for (const auto& c : configs) shown += c.Head->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
  Seconds(1.5);  // the camera has come over from the menu
  int tagsShown = 0;
  for (int i = 0; i < 4; ++i) {
    for (const auto& o : world.ActiveScene().Objects()) {
      if (o->Name() == "NameTag" + std::to_string(i) && o->ActiveSelf()) ++tagsShown;
    }
  }
  EXPECT_GE(tagsShown, 1) << "at least the runners in front of the camera carry their tags";
}

}  // namespace
}  // namespace Tolvane::Testing
