/*
 * Follows a bot through its choice of targets around a barricade: collecting items, walking to the
 * normalize point, going on to the barricade, and falling back when it is kicked or runs out of
 * weight. Make builds the level, starts the race and runs one frame, so it has to come first in
 * each test. The tests then set weight and position directly instead of waiting for the bot to
 * walk, and run a few frames to let it react.
 */
#include <gtest/gtest.h>

#include "tests/game/barricade_fixture.h"

namespace Tolvane::Testing {
namespace {

using Units::Bot;
using Units::UnitState;
using Target = Bot::TargetType;

// A blue bot on a platform whose end holds a blue barricade of the kind under test; the
// barricade's normalize point is 4 units in front of it.
struct BotFixture : BarricadeFixture {
  Bot* bot = nullptr;
  Track::Barricade* barricade = nullptr;
  Track::GrowItem* item = nullptr;
  Bot* kicker = nullptr;

  // The type picks what happens at weight 0: a Bike lets the bot go, a Mountain keeps carrying it.
  void Make(BarricadeType type) {
    Build([this, type](SceneObject& r) {
      barricade = &AddBarricade(r, {.type = type, .position = {0.0f, 0.0f, 10.0f}});
      auto& provider = r.CreateChild("Provider").AddComponent<Track::SingleBarricadeProvider>();
      provider.SetContent({barricade});
      item = &AddGrowItem(r, UnitColor::Blue, {-6.0f, 0.0f, 0.0f});
      auto& holder = AddHolder(r, {0.0f, 1.0f, 0.0f}, {16.0f, 2.0f, 8.0f}, {&provider});
      // SetContent replaces the whole content, so the barricades the holder already has are passed
      // in again beside the item.
      holder.SetContent({{item}, holder.GetContent().barricadesOnPlatform});
      // Created first, so it wins a contact at equal weight.
      kicker = &AddUnit<Bot>(r, UnitColor::Red, {30.0f, 0.0f, 30.0f}, "Kicker");
      bot = &AddUnit<Bot>(r, UnitColor::Blue, {0.0f, 0.0f, 0.0f}, "Bot");
    });
    level->Run();
    Frames(1);
  }
  Vector3 Normalize() const { return barricade->NormalizePoint()->Position(); }
  // Full, walking to the normalize point.
  void HeadForNormalizePoint() {
    // Full weight sends the bot from collecting to the normalize point; the choice is made in a
    // frame, not in SetWeight.
    bot->SetWeight(1.0f);
    Frames(1);
    ASSERT_EQ(bot->Target(), Target::NormalizePoint);
  }
  // Depth of the barricade's moving part, which is not the same transform as the barricade's own.
  float MovingZ() const { return barricade->GetContent().transform->GetTransform().Position().z; }
};

// The limit is inclusive: at 0.8 the bot turns to the barricade, at 0.81 it keeps walking to the
// normalize point.
TEST_F(BotFixture, SwitchesToTheBarricadeWithinPointEightOfTheNormalizePoint) {
  Make(BarricadeType::Bike);
  for (const auto& [offset, target] : {std::pair{0.8f, Target::Barricade}, {0.81f, Target::NormalizePoint}}) {
    SCOPED_TRACE(offset);
    HeadForNormalizePoint();
    const Vector3 at = Normalize() + Vector3{offset, 0.0f, 0.0f};
    bot->GetTransform().SetPosition(at);
    Frames(1);
    EXPECT_EQ(bot->Target(), target);
    if (target == Target::Barricade) {
      EXPECT_EQ(bot->TargetPoint(), barricade->Position());
    } else {
      // Still heading there, the bot has come closer than 0.81 within the one frame.
      EXPECT_LT(Vector3::Distance(bot->GetTransform().Position(), Normalize()), offset);
    }
    // Back to collecting for the next case.
    bot->SetWeight(0.0f);
    bot->GetTransform().SetPosition(Normalize());
    Frames(2);
  }
  // Here the offset is in height, so the y axis counts towards the distance too.
  EXPECT_TRUE(Bot::CheckDistance({0, 0, 0}, {0, 0.8f, 0}, 0.8f));
  EXPECT_FALSE(Bot::CheckDistance({0, 0, 0}, {0, 0.81f, 0}, 0.8f));
}

// Both weigh 1 when they meet, so the order of creation decides and the bot falls, losing all its
// weight. A barricade is of no use to it then, so it must return to items.
TEST_F(BotFixture, KickedOnTheWayToItsBarricadeItGoesBackAndCollects) {
  Make(BarricadeType::Bike);
  HeadForNormalizePoint();
  bot->GetTransform().SetPosition(Normalize());
  Frames(2);
  ASSERT_EQ(bot->Target(), Target::Barricade);
  kicker->SetWeight(1.0f);
  kicker->GetTransform().SetPosition(bot->GetTransform().Position() + Vector3{0.0f, 0.0f, 0.5f});
  Frames(2);
  ASSERT_EQ(bot->State(), UnitState::Kicked);
  // Taken out of play, or it could knock the bot down again.
  kicker->GetSceneObject().SetActive(false);
  Seconds(config.KickStandUpDelay() + 0.1);
  EXPECT_EQ(bot->Weight(), 0.0f);
  EXPECT_NE(bot->Target(), Target::Barricade);
  Seconds(3.0);  // at the normalize point with no weight: items again
  EXPECT_EQ(bot->Target(), Target::Item);
  Seconds(3.0);
  EXPECT_GT(bot->Weight(), 0.0f);  // it has collected again
}

// The weight of 0.1 is used up within three frames on the barricade. The bot is then set free and
// the moving part must stand still, as nobody pushes it any more.
TEST_F(BotFixture, AtWeightZeroOnATwoWayBarricadeItIsDisposedAndHeadsBack) {
  Make(BarricadeType::Bike);
  bot->SetWeight(0.1f);
  bot->GetTransform().SetPosition(barricade->GetTransform().Position());
  Frames(1);
  ASSERT_EQ(bot->State(), UnitState::TwoWayBarricade);
  Frames(3);
  EXPECT_EQ(bot->Weight(), 0.0f);
  EXPECT_EQ(bot->State(), UnitState::Free);
  EXPECT_EQ(bot->Target(), Target::NormalizePoint);
  EXPECT_EQ(bot->TargetPoint(), Normalize());
  const float stopped = MovingZ();
  Frames(5);
  EXPECT_EQ(MovingZ(), stopped);
}

TEST_F(BotFixture, AtWeightZeroOnAOneWayBarricadeItKeepsMoving) {
  Make(BarricadeType::Mountain);
  bot->SetWeight(0.1f);
  bot->GetTransform().SetPosition(barricade->GetTransform().Position());
  Frames(1);
  ASSERT_EQ(bot->State(), UnitState::OneWayBarricade);
  Frames(3);
  EXPECT_EQ(bot->Weight(), 0.0f);
  const float at = MovingZ();
  Frames(10);
  EXPECT_EQ(bot->State(), UnitState::OneWayBarricade);
  // At weight 0 the moving part still advances one Step in each of ten frames.
  EXPECT_NEAR(MovingZ() - at, 10 * Step, 1e-4f);
}

}  // namespace
}  // namespace Tolvane::Testing
