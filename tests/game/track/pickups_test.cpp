/*
 * Follows the things a unit collects or spills, stepping frames by hand. A pusher scatters neutral
 * items around its unit, taking usable ones from its cache before it creates more. The fly-to
 * motion is measured alone on a bare object, then keys and money are collected by moving units
 * onto them. A flight takes 43 frames, about 0.86 s, so waits of a second or more are long enough
 * to see how it ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween.h"
#include "game/track/key_item.h"
#include "game/track/money_item.h"
#include "game/units/unit_fly_object.h"
#include "tests/game/race_fixture.h"

namespace Tolvane::Testing {
namespace {


// Lets a test fly any object to a unit.
class Flyer : public Units::UnitFlyObject {
 public:
  using UnitFlyObject::FlyTo;
};

TEST(UnitGrowItemsPusher, ItemsLeaveEvenlyAroundTheCirclePitchedThirtyDegreesDown) {
  // The pitch tips the direction down, so y is -sin 30 = -0.5 and cos 30 = 0.866 is left to share
  // between x and z. Five items stand 360 / 5 = 72 degrees apart: item 1 has x = 0.866 * 0.951 =
  // 0.824 and z = 0.866 * 0.309 = 0.268.
  const float pitch = 30.0f * Engine::Mathf::Deg2Rad;
  const float yaws[] = {0.0f, 72.0f, 144.0f, 216.0f, 288.0f};
  for (int i = 0; i < 5; ++i) {
    const Vector3 d = Track::UnitGrowItemsPusher::PushDirection(i, 5);
    const float yaw = yaws[i] * Engine::Mathf::Deg2Rad;
    EXPECT_NEAR(d.x, std::cos(pitch) * std::sin(yaw), 1e-5f) << i;
    EXPECT_NEAR(d.y, -0.5f, 1e-5f) << i;
    EXPECT_NEAR(d.z, std::cos(pitch) * std::cos(yaw), 1e-5f) << i;
  }
}

struct PusherFixture : RaceFixture {
  Units::BaseUnit* unit = nullptr;
  Track::UnitGrowItemsPusher* pusher = nullptr;
  void SetUp() override {
    Build([this](SceneObject& r) { unit = &AddUnit<Units::Bot>(r, UnitColor::Blue, {0.0f, 0.0f, 0.0f}); });
    // Fetched after Build, because unit is null until the lambda has run.
    pusher = unit->GetSceneObject().GetComponent<Track::UnitGrowItemsPusher>();
  }
  // Counts the items that exist in the world, so a created item raises the number and a reused one
  // does not.
  std::size_t ItemCount() { return world.FindAll<Track::NeutralGrowItem>().size(); }
};

TEST_F(PusherFixture, APushReusesTheCacheAndCreatesOnlyTheShortfall) {
  pusher->Push(0, 0.3f);
  EXPECT_EQ(ItemCount(), 0u);
  pusher->Push(2, 0.3f);
  Frames(1);
  // Items are switched off before they go into the cache, because a push does not reuse one that
  // is still in play.
  for (auto* item : LyingItems()) {
    item->GetSceneObject().SetActive(false);
    pusher->AddToCache(*item);
  }
  ASSERT_EQ(pusher->CachedCount(), 2u);
  pusher->Push(5, 0.2f);
  EXPECT_EQ(world.FindAll<Track::NeutralGrowItem>().size(), 5u) << "3 created, 2 reused";
  EXPECT_EQ(LyingItems().size(), 5u);
  EXPECT_EQ(pusher->CachedCount(), 0u);
  // Reused items take the weight of the new push, 0.2, in place of the 0.3 they were first given.
  for (auto* item : LyingItems()) EXPECT_FLOAT_EQ(item->CarriedWeight(), 0.2f);
}

TEST_F(PusherFixture, APushLandsDistinctItemsAndNeverMovesOneInPlay) {
  pusher->Push(2, 0.3f);
  Frames(1);
  const auto first = LyingItems();
  ASSERT_EQ(first.size(), 2u);
  // One entry twice, one item still lying on the track.
  first[0]->GetSceneObject().SetActive(false);
  // Three entries go in, but they hold a single usable item, first[0]. Push(3) therefore creates
  // two more, and 2 + 2 gives 4 items in the world.
  pusher->AddToCache(*first[0]);
  pusher->AddToCache(*first[0]);
  pusher->AddToCache(*first[1]);
  const Vector3 lyingAt = first[1]->GetTransform().Position();
  pusher->Push(3, 0.2f);
  const auto lying = LyingItems();
  EXPECT_EQ(lying.size(), 4u) << "three spilled and the one that already lay there";
  EXPECT_EQ(first[1]->GetTransform().Position(), lyingAt);
  EXPECT_FLOAT_EQ(first[1]->CarriedWeight(), 0.3f);
  EXPECT_EQ(ItemCount(), 4u);
}

TEST_F(PusherFixture, AnItemSpilledAgainWhileRisingIsNotLost) {
  pusher->Push(1, 0.3f);
  Track::NeutralGrowItem& item = *LyingItems().front();
  // Placed on the unit's spot at the origin, the item is taken and starts to rise.
  item.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  Frames(3);
  ASSERT_TRUE(item.IsFlying());
  item.Push(Vector3::Zero(), 0.25f);
  EXPECT_FALSE(item.IsFlying());
  // The unit moves away so that it does not take the item again, and 1.5 s runs past the point
  // where the old flight would have arrived.
  unit->GetTransform().SetPosition({8.0f, 0.0f, 8.0f});
  Seconds(1.5);
  EXPECT_TRUE(item.GetSceneObject().ActiveSelf()) << "the old flight must not switch it off on arrival";
  EXPECT_TRUE(item.IsLying());
  EXPECT_LT(item.GetTransform().Position().y, 1.0f) << "nor go on lifting it";
}

// The fly-to motion, on a bare object.
struct FlyFixture : RaceFixture {
  Units::BaseUnit* unit = nullptr;
  Flyer* flyer = nullptr;
  void SetUp() override {
    Build(
        [this](SceneObject& r) {
          unit = &AddUnit<Units::Bot>(r, UnitColor::Blue, {0.0f, 0.0f, 3.0f});
          flyer = &r.CreateChild("Flyer").AddComponent<Flyer>();
        },
        false);
    // Kinematic, the unit is not shifted by gravity or forces, so the flight's goal stays where a
    // test puts it.
    unit->GetSceneObject().GetComponent<Engine::RigidBody>()->SetIsKinematic(true);
  }
};

TEST_F(FlyFixture, ItRisesThenHomesForTwentyFiveStepsEndingAtAScaleOfFourHundredths) {
  bool arrived = false;
  float arrivalScale = -1.0f;
  // The scale is read inside the callback, at the moment of arrival, before later frames could
  // change it.
  flyer->FlyTo(*unit, [&] {
    arrived = true;
    arrivalScale = flyer->GetTransform().LocalScale().x;
  });
  int frames = 0;
  // The cap ends the loop if the flight never arrives, so the test fails instead of hanging.
  while (!arrived && frames < 200) {
    Frames(1);
    ++frames;
  }
  // The rise ends in frame 18 (0.36 s >= 0.35 s), where the homing takes its first step; the
  // 25th step's wait ends 25 physics steps later.
  EXPECT_EQ(frames, 18 + 25);
  // 0.04 is 1/25, so the object arrives small but not at zero. Its goal is one unit above the
  // position of the unit it flies to.
  EXPECT_NEAR(arrivalScale, 0.04f, 1e-5f);
  EXPECT_NEAR(
      Vector3::Distance(flyer->GetTransform().Position(), unit->GetTransform().Position() + Vector3::Up()),
      0.0f, 1e-4f);
}

TEST_F(FlyFixture, ItFollowsAUnitThatMovesAndStopsQuietlyWhenTheUnitIsGone) {
  bool arrived = false;
  flyer->FlyTo(*unit, [&] { arrived = true; });
  // 0.5 s is 25 frames, past the 18 of the rise, so the unit moves while the object is homing. The
  // next 0.5 s covers the rest of the 43 frames.
  Seconds(0.5);
  unit->GetTransform().SetPosition({2.0f, 0.0f, 4.0f});
  Seconds(0.5);
  ASSERT_TRUE(arrived);
  EXPECT_NEAR(Vector3::Distance(flyer->GetTransform().Position(), Vector3(2.0f, 1.0f, 4.0f)), 0.0f, 1e-4f);

  arrived = false;
  flyer->GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
  flyer->FlyTo(*unit, [&] { arrived = true; });
  // 0.45 s lies between the end of the rise at 0.36 s and arrival at 0.86 s, so the unit goes in
  // mid-homing. The arrival callback still runs, although the goal was not reached.
  Seconds(0.45);
  world.Destroy(unit->GetSceneObject());
  Frames(2);
  EXPECT_TRUE(arrived) << "the flight ends where it is";
  const Vector3 where = flyer->GetTransform().Position();
  Seconds(0.5);
  EXPECT_EQ(flyer->GetTransform().Position(), where);
}

// Keys and money: only the player collects them.
struct PickupFixture : RaceFixture {
  Units::Player* player = nullptr;
  Units::BaseUnit* bot = nullptr;
  std::vector<Track::KeyItem*> keys;
  Track::MoneyItem* money = nullptr;
  Track::MoneyItem* nothing = nullptr;

  void SetUp() override {
    Build([this](SceneObject& r) {
      player = &AddUnit<Units::Player>(r, UnitColor::Red, {-8.0f, 0.0f, 0.0f}, "Player");
      bot = &AddUnit<Units::Bot>(r, UnitColor::Blue, {8.0f, 0.0f, 0.0f}, "Bot");
      for (int i = 0; i < 4; ++i) {
        SceneObject& o = r.CreateChild("Key");
        // Keys stand at z 0, 4, 8 and 12 and money at -4 and -8, so triggers of radius 0.5 can be
        // visited one at a time.
        o.GetTransform().SetPosition({0.0f, 0.5f, 4.0f * static_cast<float>(i)});
        auto& trigger = o.AddComponent<Engine::SphereCollider>(0.5f);
        trigger.SetIsTrigger(true);
        keys.push_back(&o.AddComponent<Track::KeyItem>());
        keys.back()->SetContent({&trigger});
      }
      money = &AddMoney(r, {0.0f, 0.5f, -4.0f}, 15);
      nothing = &AddMoney(r, {0.0f, 0.5f, -8.0f}, 0);
    });
  }
  Track::MoneyItem& AddMoney(SceneObject& r, Vector3 at, int worth) {
    SceneObject& o = r.CreateChild("Money");
    o.GetTransform().SetPosition(at);
    auto& trigger = o.AddComponent<Engine::SphereCollider>(0.5f);
    trigger.SetIsTrigger(true);
    auto& item = o.AddComponent<Track::MoneyItem>();
    item.SetContent({&trigger, worth});
    return item;
  }
  // Two frames on the pickup let its trigger respond, and z 20, beyond the last key at 12, ends
  // the contact before the next visit. The position is read anew on each visit, since a collected
  // pickup moves.
  void Visit(Units::BaseUnit& unit, const Engine::Component& pickup) {
    const Vector3 at = pickup.GetTransform().Position();
    unit.GetTransform().SetPosition({at.x, 0.0f, at.z});
    Frames(2);
    unit.GetTransform().SetPosition({unit.GetTransform().Position().x, 0.0f, 20.0f});
    Frames(2);
  }
};

TEST_F(PickupFixture, BotsPassThroughKeysAndMoney) {
  Visit(*bot, *keys[0]);
  Visit(*bot, *money);
  EXPECT_EQ(gameData.Keys.Value(), 0);
  EXPECT_EQ(levelData.EarnedMoney, 0);
  // Still spinning and with its trigger on, the key stays open to the player after a bot has
  // passed.
  EXPECT_TRUE(keys[0]->IsSpinning());
  EXPECT_TRUE(keys[0]->IsTriggerColliderEnabled());
  EXPECT_FALSE(money->IsFlying());
}

TEST_F(PickupFixture, ThePlayerCarriesThreeKeysAndTheFourthStaysFrozen) {
  for (int i = 0; i < 3; ++i) {
    Visit(*player, *keys[static_cast<std::size_t>(i)]);
    EXPECT_EQ(gameData.Keys.Value(), i + 1);
    EXPECT_TRUE(keys[static_cast<std::size_t>(i)]->IsFlying());
  }
  const Vector3 at = keys[3]->GetTransform().Position();
  // Three keys is the limit. Contact still changes the fourth key, stopping its spin and closing
  // its trigger, but it adds nothing to the count and starts no flight.
  Visit(*player, *keys[3]);
  EXPECT_EQ(gameData.Keys.Value(), 3);
  EXPECT_FALSE(keys[3]->IsSpinning());
  EXPECT_FALSE(keys[3]->IsTriggerColliderEnabled());
  EXPECT_FALSE(keys[3]->IsFlying());
  const Vector3 rotation = keys[3]->GetTransform().EulerAngles();
  Seconds(1.0);
  EXPECT_EQ(keys[3]->GetTransform().Position(), at);
  EXPECT_EQ(keys[3]->GetTransform().EulerAngles(), rotation);
  EXPECT_TRUE(keys[3]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(keys[0]->GetSceneObject().ActiveSelf()) << "a collected key is gone once home";
}

TEST_F(PickupFixture, MoneyAddsItsWorthOnceAndNothingStillFlies) {
  Visit(*player, *money);
  // This visit goes to wherever the money has flown by now; paying twice would make the total 30.
  Visit(*player, *money);
  EXPECT_EQ(levelData.EarnedMoney, 15);
  // A worth of 0 does not block the pickup: the total stays at 15, yet the item is taken and
  // flies.
  Visit(*player, *nothing);
  EXPECT_EQ(levelData.EarnedMoney, 15);
  EXPECT_TRUE(nothing->IsFlying());
  Seconds(1.0);
  EXPECT_TRUE(nothing->GetSceneObject().ActiveSelf()) << "money stays where its flight ends";
  EXPECT_NEAR(nothing->GetTransform().LocalScale().x, 0.04f, 1e-5f);
}

}  // namespace
}  // namespace Tolvane::Testing
