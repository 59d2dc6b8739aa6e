// The grow items after the finish: taken by anyone, once, and counted in the player's special weight.
#include "game/track/finish_grow_items.h"

#include <gtest/gtest.h>

#include "tests/game/race_fixture.h"

namespace Tolvane::Testing {
namespace {

using Track::FinishGrowItems;

struct FinishGrowItemsTest : RaceFixture {
  // The collider is a trigger, so a unit is detected rather than blocked. The content points at it
  // so that the item can switch it off once taken.
  FinishGrowItems& AddFinishItem(SceneObject& parent, Vector3 position, float weight) {
    SceneObject& o = parent.CreateChild("FinishItem");
    o.GetTransform().SetPosition(position);
    auto& trigger = o.AddComponent<Engine::SphereCollider>(0.5f);
    trigger.SetIsTrigger(true);
    auto& item = o.AddComponent<FinishGrowItems>();
    item.SetContent({&trigger, weight});
    return item;
  }
};

TEST_F(FinishGrowItemsTest, AFullPlayerStillGainsSpecialWeightAndABotOnlyWeight) {
  Units::Player* player = nullptr;
  Units::Bot* bot = nullptr;
  FinishGrowItems* forPlayer = nullptr;
  FinishGrowItems* forBot = nullptr;
  Build([&](SceneObject& r) {
    player = &AddUnit<Units::Player>(r, UnitColor::Red, {-4.0f, 0.0f, 0.0f});
    bot = &AddUnit<Units::Bot>(r, UnitColor::Blue, {4.0f, 0.0f, 0.0f});
    // The items share the units' x of -4 and 4, so moving 5 along z puts each unit on its own
    // item.
    forPlayer = &AddFinishItem(r, {-4.0f, 0.5f, 5.0f}, 0.5f);
    forBot = &AddFinishItem(r, {4.0f, 0.5f, 5.0f}, 0.5f);
  });
  // A weight of 1 is full. The player's gain goes to special weight, 7 + 0.5 = 7.5, and leaves the
  // weight at 1, while the bot's goes to weight, 0.2 + 0.5 = 0.7.
  player->SetWeight(1.0f);
  player->SetSpecialWeight(7.0f);
  bot->SetWeight(0.2f);
  player->GetTransform().SetPosition({-4.0f, 0.0f, 5.0f});
  bot->GetTransform().SetPosition({4.0f, 0.0f, 5.0f});
  Frames(2);
  EXPECT_FLOAT_EQ(player->SpecialWeight(), 7.5f);
  EXPECT_FLOAT_EQ(player->Weight(), 1.0f);
  EXPECT_NEAR(bot->Weight(), 0.7f, 1e-5f);
  // Taken once: the trigger is off, and a second offer is never made.
  EXPECT_FALSE(forPlayer->GetContent().triggerCollider->Enabled());
  EXPECT_FALSE(forBot->GetContent().triggerCollider->Enabled());
  // Leaving and coming back would make a fresh contact; a second gain would give 8.
  player->GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
  Frames(2);
  player->GetTransform().SetPosition({-4.0f, 0.0f, 5.0f});
  Frames(2);
  EXPECT_FLOAT_EQ(player->SpecialWeight(), 7.5f);
}

}  // namespace
}  // namespace Tolvane::Testing
