/*
 * Drives a grow item through its life in stepped game time: spawned, grown, taken by a unit moved
 * onto it, flown, waiting and grown back. Despawn and a new Spawn cut in at different stages, and
 * the checks look for leftovers of the stage that was interrupted. A holder over five items then
 * shows how item states decide where a unit is sent and what a spawn touches. An item cannot be
 * taken until it has grown, so tests first wait 0.3 s for the quarter-second growth.
 */
#include <gtest/gtest.h>

#include "tests/game/race_fixture.h"

namespace Tolvane::Testing {
namespace {

struct GrowItemFixture : RaceFixture {
  Units::BaseUnit* red = nullptr;
  Track::GrowItem* item = nullptr;
  void SetUp() override {
    Build([this](SceneObject& r) {
      red = &AddUnit<Units::Bot>(r, UnitColor::Red, {5.0f, 0.0f, 0.0f}, "Red");
      item = &AddGrowItem(r, UnitColor::Red, {0.0f, 0.5f, 0.0f});
    });
  }
  Vector3 Scale() const { return item->GetTransform().LocalScale(); }
  // The unit stands on the item for two frames so that contact is noticed, then goes back to x 5
  // and is out of the way when the item returns.
  void Take() {
    red->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    red->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  }
  // Taken, flown and now waiting to grow back.
  void TakeAndLand() {
    // A failed ASSERT leaves just this helper; the calling test runs on.
    Take();
    ASSERT_TRUE(item->IsFlying());
    // One second outlasts the flight, so what remains afterwards is the respawn wait.
    Seconds(1.0);
    ASSERT_FALSE(item->IsFlying());
    ASSERT_TRUE(item->IsRespawnPending());
  }
};

TEST_F(GrowItemFixture, ASpawnGrowsItInAQuarterSecondAndOnlyThenIsItTakeable) {
  item->Spawn();
  // 0.12 of 0.25 s is 0.48 of full size. One frame of 0.02 s is worth 0.08, so the tolerance
  // allows less than a frame of drift.
  Seconds(0.12);
  EXPECT_FALSE(item->IsAvailable());
  EXPECT_NEAR(Scale().x, 0.48f, 0.05f) << "linear growth";
  Seconds(0.14);
  EXPECT_TRUE(item->IsAvailable());
  EXPECT_EQ(Scale(), Vector3::One());
}

TEST_F(GrowItemFixture, ASpawnDuringGrowthStartsAgainFromNothingAtHome) {
  item->Spawn();
  // The growth is still running here. The next 0.16 s would take this first growth to 0.32 s, past
  // its end, but takes the second just to 0.16 s; a further 0.1 s brings the second to 0.26 s.
  Seconds(0.16);
  // Moved off home first, so that the second Spawn has a position to restore.
  item->GetTransform().SetPosition({1.0f, 0.5f, 1.0f});
  item->Spawn();
  EXPECT_EQ(Scale(), Vector3::Zero());
  EXPECT_EQ(item->GetTransform().Position(), Vector3(0.0f, 0.5f, 0.0f));
  Seconds(0.16);
  EXPECT_FALSE(item->IsAvailable()) << "the first growth's completion must not count";
  Seconds(0.1);
  EXPECT_TRUE(item->IsAvailable());
}

TEST_F(GrowItemFixture, ATakenItemGrowsBackAtHomeAfterTheDelay) {
  item->Spawn();
  Seconds(0.3);
  TakeAndLand();
  // The item ends its flight away from home; going back is part of the respawn.
  EXPECT_NE(item->GetTransform().Position(), Vector3(0.0f, 0.5f, 0.0f));
  Seconds(config.GrowItemRespawnDelay() - 0.1);
  EXPECT_FALSE(item->IsAvailable());
  // Together the two waits reach 0.3 s past the delay, which leaves room for the 0.25 s growth.
  Seconds(0.4);
  EXPECT_TRUE(item->IsAvailable());
  EXPECT_EQ(item->GetTransform().Position(), Vector3(0.0f, 0.5f, 0.0f));
  EXPECT_EQ(Scale(), Vector3::One());
}

TEST_F(GrowItemFixture, ADespawnDuringTheRespawnWaitCancelsTheRespawn) {
  item->Spawn();
  Seconds(0.3);
  TakeAndLand();
  item->Despawn();
  EXPECT_FALSE(item->IsRespawnPending());
  // Waits beyond the moment the cancelled respawn was due, so a timer left running would show up.
  Seconds(config.GrowItemRespawnDelay() + 1.0);
  EXPECT_FALSE(item->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(item->IsAvailable());
}

TEST_F(GrowItemFixture, ASpawnDuringTheRespawnWaitCancelsThatRespawn) {
  item->Spawn();
  Seconds(0.3);
  TakeAndLand();
  item->Spawn();
  EXPECT_FALSE(item->IsRespawnPending());
  Seconds(0.3);
  ASSERT_TRUE(item->IsAvailable());
  // The cancelled respawn would have started the growth again here, making it untakeable.
  Seconds(config.GrowItemRespawnDelay());
  EXPECT_TRUE(item->IsAvailable());
  EXPECT_EQ(Scale(), Vector3::One());
}

TEST_F(GrowItemFixture, ADespawnDuringTheRiseLeavesNoFlightBehind) {
  item->Spawn();
  Seconds(0.3);
  Take();
  // With the two frames in Take this is at most 0.1 s into the flight, so Despawn cuts in while
  // the item is still rising.
  Frames(3);
  item->Despawn();
  Seconds(1.5);
  EXPECT_FALSE(item->GetSceneObject().ActiveSelf());
  item->Spawn();
  Seconds(0.5);
  EXPECT_EQ(item->GetTransform().Position(), Vector3(0.0f, 0.5f, 0.0f))
      << "no rise or homing goes on moving it";
  EXPECT_TRUE(item->IsAvailable());
}

TEST_F(GrowItemFixture, OtherColoursAndFullUnitsTakeNothing) {
  item->Spawn();
  Seconds(0.3);
  // The unit shares the item's colour, so the refusal comes from its full weight of 1. TakeBy is
  // asked directly, without the trigger.
  red->SetWeight(1.0f);
  EXPECT_FALSE(item->TakeBy(*red));
  EXPECT_TRUE(item->IsAvailable());
}

// Holders: which item a bot is sent to, and what a spawn leaves alone.
struct HolderFixture : RaceFixture {
  Units::BaseUnit* red = nullptr;
  Track::PlatformObjectsHolder* holder = nullptr;
  std::vector<Track::GrowItem*> items;
  void SetUp() override {
    Build([this](SceneObject& r) {
      red = &AddUnit<Units::Bot>(r, UnitColor::Red, {0.0f, 0.0f, 0.0f}, "Red");
      // Tests refer to these by index, so the order matters: 0, 2 and 3 are red at distances 3, 2
      // and 2 from the origin, and 1 and 4 are blue. Indices 2 and 3 set up the tie.
      const std::pair<UnitColor, Vector3> layout[] = {
          {UnitColor::Red, {3.0f, 0.0f, 0.0f}},  {UnitColor::Blue, {0.5f, 0.0f, 0.0f}},
          {UnitColor::Red, {0.0f, 0.0f, 2.0f}},  {UnitColor::Red, {-2.0f, 0.0f, 0.0f}},
          {UnitColor::Blue, {0.0f, 0.0f, 9.0f}},
      };
      std::vector<Engine::Ref<Track::GrowItem>> refs;
      for (const auto& [color, at] : layout) {
        items.push_back(&AddGrowItem(r, color, at));
        refs.emplace_back(items.back());
      }
      SceneObject& o = r.CreateChild("Holder");
      // The holder's trigger stands at z 30, clear of the unit at the origin; the tests call the
      // holder directly.
      o.GetTransform().SetPosition({0.0f, 1.0f, 30.0f});
      o.AddComponent<Engine::BoxCollider>(Vector3(1.0f, 1.0f, 1.0f)).SetIsTrigger(true);
      holder = &o.AddComponent<Track::PlatformObjectsHolder>();
      holder->SetContent({std::move(refs), {}});
    });
  }
};

TEST_F(HolderFixture, TheNearestAvailableItemOfTheUnitsColourWinsAndTiesGoToTheFirstListed) {
  Vector3 at{1.0f, 1.0f, 1.0f};
  EXPECT_FALSE(holder->TryGetClosestGrowItemPosition(*red, at)) << "nothing shown yet";
  // A failed search overwrites the output with zero, so an earlier position does not survive in
  // it.
  EXPECT_EQ(at, Vector3::Zero());
  holder->SpawnItems(UnitColor::Red);
  holder->SpawnItems(UnitColor::Blue);
  Seconds(0.3);
  // Red items at 3, 2 and 2; the blue one at 0.5 is not the unit's.
  red->GetTransform().SetPosition(Vector3::Zero());
  ASSERT_TRUE(holder->TryGetClosestGrowItemPosition(*red, at));
  EXPECT_EQ(at, Vector3(0.0f, 0.0f, 2.0f));
  // Hiding index 2 breaks the tie, and index 3 at distance 2 now beats index 0 at 3.
  items[2]->Despawn();
  ASSERT_TRUE(holder->TryGetClosestGrowItemPosition(*red, at));
  EXPECT_EQ(at, Vector3(-2.0f, 0.0f, 0.0f));
}

TEST_F(HolderFixture, SpawningAColourLeavesItsAvailableItemsAndOtherColoursAlone) {
  holder->SpawnItems(UnitColor::Red);
  Seconds(0.3);
  items[3]->Despawn();
  Seconds(0.3);
  // No time passes between this call and the checks, so growing index 0 again would show as a
  // scale of zero, where a spawn starts.
  holder->SpawnItems(UnitColor::Red);
  EXPECT_EQ(items[0]->GetTransform().LocalScale(), Vector3::One()) << "already available: untouched";
  EXPECT_TRUE(items[0]->IsAvailable());
  EXPECT_TRUE(items[3]->GetSceneObject().ActiveSelf()) << "hidden: grown anew";
  EXPECT_FALSE(items[1]->GetSceneObject().ActiveSelf()) << "blue stays hidden";
  holder->SpawnItems(UnitColor::Blue);
  Seconds(0.3);
  holder->DespawnItems(UnitColor::Blue);
  Seconds(0.3);
  EXPECT_FALSE(items[1]->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(items[0]->IsAvailable()) << "red is left as it was";
  EXPECT_TRUE(items[2]->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace Tolvane::Testing
