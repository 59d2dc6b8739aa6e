#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "tests/game/race_fixture.h"

namespace Tolvane::Testing {
namespace {

using Units::UnitState;

// Two bare runners apart on the floor; Touch() puts the second against the first.
struct KickFixture : RaceFixture {
  Units::BaseUnit* first = nullptr;
  Units::BaseUnit* second = nullptr;

  void SetUp() override {
    Build([this](SceneObject& r) {
      first = &AddUnit<Units::Bot>(r, UnitColor::Blue, {0.0f, 0.0f, 0.0f}, "First");
      second = &AddUnit<Units::Bot>(r, UnitColor::Green, {5.0f, 0.0f, 0.0f}, "Second");
    });
  }
  void Touch() {
    second->GetTransform().SetPosition({0.7f, 0.0f, 0.0f});
    Frames(2);
  }
};

// A kind of runner made from the player wins and loses as the player, but is not the player that
// actions for the player alone take, nor the one whose scuffles are heard.
TEST(WhoIsThePlayer, AKindOfPlayerCountsForTheRaceButIsNotExactlyThePlayer) {
  struct Coached : Units::Player {};
  const Units::Player player;
  const Coached coached;
  const Units::Bot bot;
  EXPECT_TRUE(player.IsPlayer() && player.IsThePlayer());
  EXPECT_TRUE(coached.IsPlayer());
  EXPECT_FALSE(coached.IsThePlayer());
  EXPECT_FALSE(bot.IsPlayer() || bot.IsThePlayer());
}

TEST_F(KickFixture, AtEqualWeightExactlyOneFallsAndTheEarlierCreatedKicks) {
  first->SetWeight(0.5f);
  second->SetWeight(0.5f);
  Touch();
  EXPECT_EQ(first->State(), UnitState::Free);
  EXPECT_FLOAT_EQ(first->Weight(), 0.5f);
  EXPECT_EQ(second->State(), UnitState::Kicked);
  EXPECT_EQ(second->Weight(), 0.0f);
}

TEST_F(KickFixture, TheLighterFallsWhicheverWasCreatedFirst) {
  first->SetWeight(0.3f);
  second->SetWeight(0.7f);
  std::vector<std::pair<Units::BaseUnit*, Units::BaseUnit*>> knocks;
  auto byFirst = first->KnockedDownOther.Connect([&](Units::BaseUnit& o) { knocks.emplace_back(first, &o); });
  auto bySecond =
      second->KnockedDownOther.Connect([&](Units::BaseUnit& o) { knocks.emplace_back(second, &o); });
  Touch();
  EXPECT_EQ(knocks, (std::vector<std::pair<Units::BaseUnit*, Units::BaseUnit*>>{{second, first}}))
      << "told once, by the one that did it";
  EXPECT_EQ(first->State(), UnitState::Kicked);
  EXPECT_EQ(second->State(), UnitState::Free);
  EXPECT_FLOAT_EQ(second->Weight(), 0.7f);
}

TEST_F(KickFixture, TheFallenSpillItsWeightInPortionsOfAFifth) {
  struct Case {
    float weight;
    std::size_t items;
    float each;
  };
  // The count is taken in single precision: 1 / 0.2 rounds to 5 there (in double it is 4.99...).
  const Case cases[] = {{0.19f, 0, 0.0f}, {0.5f, 2, 0.25f}, {1.0f, 5, 0.2f}, {0.6f, 3, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    for (auto* item : world.FindAll<Track::NeutralGrowItem>()) item->GetSceneObject().SetActive(false);
    first->SetWeight(1.0f);
    second->SetWeight(c.weight);
    Touch();
    ASSERT_EQ(second->State(), UnitState::Kicked);
    EXPECT_EQ(second->Weight(), 0.0f);
    const auto items = LyingItems();
    ASSERT_EQ(items.size(), c.items);
    for (const auto* item : items) EXPECT_FLOAT_EQ(item->CarriedWeight(), c.each);
    second->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    // Stood up again, away, and past the moment it cannot be knocked down, before the next case.
    Seconds(config.KickStandUpDelay() + Units::BaseUnit::KNOCK_DOWN_GRACE);
    ASSERT_EQ(second->State(), UnitState::Free);
  }
}

TEST_F(KickFixture, AFallenUnitStandsUpOnceAfterTheDelayAndCannotBeKickedMeanwhile) {
  first->SetWeight(0.6f);
  Touch();
  ASSERT_EQ(second->State(), UnitState::Kicked);
  auto* body = second->GetSceneObject().GetComponent<Engine::RigidBody>();
  auto* collider = second->GetSceneObject().GetComponent<Engine::Collider>();
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(collider->Enabled());

  // Touched again while lying: nothing happens, and no second stand-up is scheduled.
  first->GetTransform().SetPosition({0.6f, 0.0f, 0.3f});
  Seconds(1.0);
  EXPECT_EQ(first->State(), UnitState::Free);
  first->GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
  Seconds(config.KickStandUpDelay() - 1.1);
  EXPECT_EQ(second->State(), UnitState::Kicked);
  Seconds(0.12);
  EXPECT_EQ(second->State(), UnitState::Free);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(collider->Enabled());

  // Knocked down again once its grace is over, it lies the whole delay anew.
  Seconds(Units::BaseUnit::KNOCK_DOWN_GRACE);
  first->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  second->GetTransform().SetPosition({0.7f, 0.0f, 0.0f});
  Frames(2);
  ASSERT_EQ(second->State(), UnitState::Kicked);
  Seconds(config.KickStandUpDelay() - 0.1);
  EXPECT_EQ(second->State(), UnitState::Kicked);
}

TEST_F(KickFixture, OneStandingUpBesideAHeavierRivalThatStayedIsNotLaidStraightBackDown) {
  first->SetWeight(0.6f);
  Touch();
  ASSERT_EQ(second->State(), UnitState::Kicked);
  // Neither moves: the fallen one gets up against the heavier one and stays up.
  Seconds(config.KickStandUpDelay() + 0.05);
  ASSERT_EQ(second->State(), UnitState::Free);
  Seconds(2.0);
  EXPECT_EQ(second->State(), UnitState::Free);
}

TEST_F(KickFixture, OnlyAFreeUnitFallsButAnyStandingUnitKicks) {
  // A heavier unit played by an action is not kicked...
  first->SetWeight(0.2f);
  second->SetWeight(0.8f);
  second->SetState(UnitState::Scripted);
  Touch();
  EXPECT_EQ(second->State(), UnitState::Scripted);
  // ...and kicks the free lighter one.
  EXPECT_EQ(first->State(), UnitState::Kicked);
}

TEST_F(KickFixture, UnitsAreActiveFromTheStartUntilAnotherFinishes) {
  EXPECT_FALSE(first->IsActive());
  level->Run();
  EXPECT_TRUE(first->IsActive());
  EXPECT_TRUE(second->IsActive());
  level->OnSomeUnitFinished(second);
  EXPECT_FALSE(first->IsActive());
  EXPECT_TRUE(second->IsActive()) << "the finisher runs on";
}

// Neutral items: one touch takes one item once.
struct NeutralItemFixture : RaceFixture {
  Units::BaseUnit* blue = nullptr;
  Units::BaseUnit* green = nullptr;
  void SetUp() override {
    Build([this](SceneObject& r) {
      blue = &AddUnit<Units::Bot>(r, UnitColor::Blue, {0.0f, 0.0f, 0.0f}, "Blue");
      green = &AddUnit<Units::Bot>(r, UnitColor::Green, {6.0f, 0.0f, 0.0f}, "Green");
    });
  }
  Track::UnitGrowItemsPusher& Pusher(Units::BaseUnit& unit) {
    return *unit.GetSceneObject().GetComponent<Track::UnitGrowItemsPusher>();
  }
  // One item spilled by `unit`'s pusher, dropped at `where`.
  Track::NeutralGrowItem& SpillAt(Units::BaseUnit& unit, Vector3 where, float weight) {
    Pusher(unit).Push(1, weight);
    Track::NeutralGrowItem& item = *LyingItems().back();
    item.GetTransform().SetPosition(where);
    return item;
  }
};

TEST_F(NeutralItemFixture, AnyColourBelowFullWeightTakesItOnceAndCachesIt) {
  Track::NeutralGrowItem& item = SpillAt(*green, {0.0f, 0.5f, 0.0f}, 0.3f);
  Frames(2);
  EXPECT_FLOAT_EQ(blue->Weight(), 0.3f);
  EXPECT_FALSE(item.IsLying());
  EXPECT_EQ(Pusher(*blue).CachedCount(), 1u);
  EXPECT_FALSE(item.TakeBy(*green)) << "only an item lying on the track can be taken";
  // Flying past the other runner, it is not taken again.
  green->GetTransform().SetPosition(item.GetTransform().Position() - Vector3{0.0f, 0.9f, 0.0f});
  Frames(5);
  EXPECT_EQ(green->Weight(), 0.0f);
  EXPECT_EQ(Pusher(*green).CachedCount(), 0u);
}

TEST_F(NeutralItemFixture, TwoRunnersReachingItInTheSameStepShareNothing) {
  green->GetTransform().SetPosition({0.9f, 0.0f, 0.0f});
  Frames(1);
  // Between them, touching both: both contacts arrive after the same physics step.
  SpillAt(*green, {0.45f, 0.5f, 0.0f}, 0.3f);
  Frames(2);
  EXPECT_FLOAT_EQ(blue->Weight() + green->Weight(), 0.3f) << "taken once, by one of them";
  EXPECT_EQ(Pusher(*blue).CachedCount() + Pusher(*green).CachedCount(), 1u);
}

TEST_F(NeutralItemFixture, AFullUnitLeavesItLyingAndDoesNotCacheIt) {
  blue->SetWeight(1.0f);
  Track::NeutralGrowItem& item = SpillAt(*green, {0.0f, 0.5f, 0.0f}, 0.2f);
  Frames(3);
  EXPECT_TRUE(item.IsLying());
  EXPECT_EQ(Pusher(*blue).CachedCount(), 0u) << "refused items stay in play, not in the runner's pocket";
  // The next runner below full weight takes it.
  blue->GetTransform().SetPosition({6.0f, 0.0f, 6.0f});
  green->GetTransform().SetPosition(
      {item.GetTransform().Position().x, 0.0f, item.GetTransform().Position().z});
  Frames(3);
  EXPECT_FLOAT_EQ(green->Weight(), 0.2f);
}

TEST_F(NeutralItemFixture, ItsSolidBodyNeverMeetsRunners) {
  Pusher(*green).Push(1, 0.2f);
  auto& physics = world.Get<Engine::PhysicsWorld>();
  EXPECT_FALSE(
      physics.GetLayerCollision(Track::DROPPED_ITEMS_LAYER, Track::UNITS_LAYER));
  EXPECT_TRUE(physics.GetLayerCollision(Track::DROPPED_ITEMS_LAYER, 0))
      << "it still bounces on the track";
}

TEST_F(NeutralItemFixture, ATakenItemIsSpilledAgainAtTheTakersNextKick) {
  Track::NeutralGrowItem& item = SpillAt(*green, {0.0f, 0.5f, 0.0f}, 0.4f);
  Frames(2);
  ASSERT_EQ(Pusher(*blue).CachedCount(), 1u);
  // Still flying to the taker: a kick now must not pull it out of its flight.
  Pusher(*blue).Push(1, 0.4f);
  const auto lying = LyingItems();
  ASSERT_EQ(lying.size(), 1u);
  EXPECT_NE(lying[0], &item);
  EXPECT_TRUE(item.IsFlying());
  // Once home it is the one spilled next.
  Seconds(1.0);
  ASSERT_FALSE(item.GetSceneObject().ActiveSelf());
  Pusher(*blue).Push(1, 0.4f);
  EXPECT_TRUE(item.IsLying());
  EXPECT_EQ(Pusher(*blue).CachedCount(), 0u);
}

}  // namespace
}  // namespace Tolvane::Testing
