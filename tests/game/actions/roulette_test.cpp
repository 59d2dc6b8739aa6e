// The boost roulette: where it stops, what each kind of sector gives, and the player's finish
// around it, second by second.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/util/random.h"
#include "game/actions/boost_roulette.h"
#include "game/actions/player_finish_action.h"
#include "tests/game/actions/actions_fixture.h"

namespace Tolvane::Testing {
namespace {

using Actions::BoostRoulette;
using Actions::PlayerFinishAction;
using Units::UnitState;

// A sector runs from 18 degrees before its multiple of 36 up to, but not including, 18 after. At z
// 342.0 the wheel has turned 18, which is sector 1; at 342.1 it has turned 17.9, still sector 0.
// At z 18.0 it has turned 342, which wraps round to sector 0.
TEST(BoostRouletteSectors, EachSectorIsThirtySixDegreesCentredOnItsMultiple) {
  // (world z at the stop, sector): the angle turned is 360 - z.
  const std::vector<std::pair<float, int>> cases{{0.0f, 0},   {359.0f, 0}, {342.1f, 0}, {342.0f, 1},
                                                 {306.1f, 1}, {306.0f, 2}, {18.0f, 0},  {18.1f, 9},
                                                 {54.0f, 9},  {54.1f, 8},  {180.0f, 5}, {0.0001f, 0}};
  for (const auto& [z, sector] : cases) EXPECT_EQ(BoostRoulette::SectorAt(z), sector) << "z = " << z;
  EXPECT_EQ(BoostRoulette::ValueOf(0), 10);
  EXPECT_EQ(BoostRoulette::ValueOf(3), -7);
}

TEST(BoostRouletteSectors, SixDrawsInTenSpinAtMostATenthOfATurnPastSix) {
  Engine::Random random(7);
  int shortDraws = 0;
  constexpr int Draws = 2000;
  for (int i = 0; i < Draws; ++i) {
    // The copy makes the same first draw that DrawTurns is about to make, which tells the short
    // case apart without using up a number from random. This holds as long as Range(0, 10) is the
    // first draw there.
    Engine::Random copy = random;
    const bool isShort = copy.Range(0, 10) < 6;
    const float turns = BoostRoulette::DrawTurns(random);
    EXPECT_GE(turns, 6.0f);
    EXPECT_LE(turns, isShort ? 6.1f : 7.0f);
    shortDraws += isShort ? 1 : 0;
  }
  // Of 2000 draws about 1200 should be short; between 1100 and 1300 pass.
  EXPECT_NEAR(static_cast<double>(shortDraws) / Draws, 0.6, 0.05);
}

// Spins the wheel for a player and notes when it stops and when the boost is over. The times stay
// at -1 until the matching callback has run, and the counters run on across spins unless a test
// resets them.
struct RouletteTest : ActionsFixture {
  BoostRoulette* roulette = nullptr;
  SceneObject* wheel = nullptr;
  Units::Player* player = nullptr;
  int stops = 0;
  int completions = 0;
  int itemsMade = 0;
  double stoppedAt = -1.0;
  double completedAt = -1.0;
  // Taken inside the stop callback, so a test can tell the weights at that moment from those set
  // just afterwards.
  float weightAtStop = -1.0f;
  float specialAtStop = -1.0f;
  // The build function runs once for an item made, so it serves as the counter.
  Engine::Template boostItem{"BoostItem", [this](SceneObject&) { ++itemsMade; }};

  void BuildRoulette() {
    BuildActions([&](SceneObject& r) {
      roulette = &AddPoint(r, {0.0f, 3.0f, 20.0f}, "Roulette").AddComponent<BoostRoulette>();
      wheel = &roulette->GetSceneObject().CreateChild("Wheel");
      roulette->SetContent({*wheel, boostItem});
      player = &AddUnit<Units::Player>(r, UnitColor::Red, {0.0f, 0.0f, 15.0f});
    });
  }

  // The angle the wheel has turned past whole turns once a spin of `turns` (plus the slowing
  // turn) is over, from rest at 0.
  static float StopAngle(float turns) { return std::fmod(turns * 360.0f, 360.0f); }

  // A seed whose spin stops well inside a sector of `value`.
  static std::uint64_t SeedFor(int value) {
    // Repeats the draw a spin will make, so it is right only if the world's generator is seeded
    // directly before the spin and the wheel starts from 0.
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
      Engine::Random random(seed);
      const float turned = StopAngle(BoostRoulette::DrawTurns(random));
      // Measures from the sector's leading edge, with its centre at 18. Keeping 6 to 30 stays at
      // least 6 degrees from an edge, so rounding can't tip the result: 40 degrees gives 22 and is
      // kept, 20 gives 2 and is passed over.
      const float offset = std::fmod(turned + 18.0f, 36.0f);
      if (offset < 6.0f || offset > 30.0f) continue;
      // SectorAt takes the wheel's z and not the angle turned, hence 360 minus it; a turn of 0
      // stays 0 so that z never becomes 360.
      if (BoostRoulette::ValueOf(BoostRoulette::SectorAt(turned == 0.0f ? 0.0f : 360.0f - turned)) == value)
        return seed;
    }
    ADD_FAILURE() << "no seed for " << value;
    return 0;
  }

  void Spin(std::uint64_t seed) {
    // Seeded right before Play, so the turns drawn are the ones SeedFor predicted.
    world.GetRandom().Seed(seed);
    roulette->Play(
        *player,
        [this] {
          ++stops;
          stoppedAt = Now();
          weightAtStop = player->Weight();
          specialAtStop = player->SpecialWeight();
        },
        [this] {
          ++completions;
          completedAt = Now();
        });
  }
};

TEST_F(RouletteTest, AShortDrawFromRestEndsOnTheTopTwoSectors) {
  BuildRoulette();
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Engine::Random random(seed);
    if (random.Range(0, 10) >= 6) continue;
    SCOPED_TRACE(seed);
    // The last spin left the wheel turned, and where it stops depends on where it starts.
    wheel->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    const double start = Now();
    Spin(seed);
    Seconds(3.5 + 2 * Step);
    ASSERT_EQ(stops, 1);
    EXPECT_NEAR(stoppedAt - start, 3.5, 2 * Step);
    // A short draw is 6 to 6.1 turns, or 0 to 36 degrees past whole turns: below 18 is sector 0,
    // from 18 on sector 1.
    EXPECT_TRUE(roulette->LastSector() == 0 || roulette->LastSector() == 1) << roulette->LastSector();
    Seconds(8.0);
    // The next pass again expects exactly one stop.
    stops = 0;
  }
}

TEST_F(RouletteTest, TheTopSectorGivesTenItemsOverFiveAndAHalfSeconds) {
  BuildRoulette();
  player->SetWeight(0.5f);
  player->SetSpecialWeight(2.0f);
  Spin(SeedFor(10));
  Seconds(3.5 + 2 * Step);
  ASSERT_EQ(stops, 1);
  // The camera is turned back before anything changes.
  EXPECT_FLOAT_EQ(weightAtStop, 0.5f);
  EXPECT_FLOAT_EQ(specialAtStop, 2.0f);
  EXPECT_FLOAT_EQ(player->SpecialWeight(), 10.0f);
  // The first item comes 1.5 seconds after the stop and the next 0.4 later, so one has been made
  // by about 1.7.
  Seconds(1.5 + 0.2);
  EXPECT_EQ(itemsMade, 1);
  Seconds(5.5 - 1.7 + 0.1);
  EXPECT_EQ(itemsMade, 10);
  // Ten items of 0.1 on top of 0.5 would make 1.5; the weight is held at 1.
  EXPECT_FLOAT_EQ(player->Weight(), 1.0f);
  ASSERT_EQ(completions, 1);
  EXPECT_NEAR(completedAt - stoppedAt, 5.5, 2 * Step);
  // Each item is gone once it has reached the player.
  EXPECT_EQ(roulette->GetSceneObject().GetTransform().ChildCount(), 1u);
}

TEST_F(RouletteTest, AThreeGivesThreeTenthsOfWeightInTwoPointSevenSeconds) {
  BuildRoulette();
  player->SetWeight(0.2f);
  Spin(SeedFor(3));
  Seconds(3.5 + 2 * Step);
  ASSERT_EQ(stops, 1);
  EXPECT_FLOAT_EQ(player->SpecialWeight(), 3.0f);
  Seconds(3.0);
  EXPECT_EQ(itemsMade, 3);
  EXPECT_NEAR(player->Weight(), 0.5f, 1e-5f);
  ASSERT_EQ(completions, 1);
  // 1.5 seconds of waiting and three items at 0.4 each make 2.7; ten items give the 5.5 of the top
  // sector.
  EXPECT_NEAR(completedAt - stoppedAt, 2.7, 2 * Step);
}

TEST_F(RouletteTest, ANegativeSectorTakesWeightAwayStepByStepAndKeepsTheSpecialWeight) {
  BuildRoulette();
  player->SetWeight(0.45f);
  player->SetSpecialWeight(4.0f);
  Spin(SeedFor(-7));
  Seconds(3.5 + 2 * Step);
  ASSERT_EQ(stops, 1);
  // The first step falls 1.5 seconds after the stop and the others one second apart, so this and
  // the next wait each land just past one step.
  Seconds(1.5 + 0.1);
  EXPECT_NEAR(player->Weight(), 0.35f, 1e-5f);
  Seconds(1.0);
  EXPECT_NEAR(player->Weight(), 0.25f, 1e-5f);
  Seconds(6.0);
  // Seven steps of 0.1 from 0.45: held at 0, never below.
  EXPECT_FLOAT_EQ(player->Weight(), 0.0f);
  EXPECT_FLOAT_EQ(player->SpecialWeight(), 4.0f);
  EXPECT_EQ(itemsMade, 0);
  ASSERT_EQ(completions, 1);
  EXPECT_NEAR(completedAt - stoppedAt, 1.5 + 7.0, 2 * Step);
  // Goes on past the end to show that the completion callback doesn't run again.
  Seconds(3.0);
  EXPECT_EQ(completions, 1);
}

// Puts the walk to the wheel and the run afterwards around the spin, with the player finish action
// starting the roulette itself.
struct PlayerFinishTest : RouletteTest {
  PlayerFinishAction* finish = nullptr;

  void BuildFinish() {
    BuildActions([&](SceneObject& r) {
      roulette = &AddPoint(r, {0.0f, 3.0f, 20.0f}, "Roulette").AddComponent<BoostRoulette>();
      wheel = &roulette->GetSceneObject().CreateChild("Wheel");
      roulette->SetContent({*wheel, boostItem});
      finish = &AddPoint(r, {0.0f, 0.0f, 10.0f}, "PlayerWin").AddComponent<PlayerFinishAction>();
      finish->SetContent({roulette, AddPoint(r, {4.0f, 0.0f, 15.0f}, "RoulettePoint")});
      player = &AddAnimatedUnit<Units::Player>(r, UnitColor::Red, {0.0f, 0.0f, 11.0f});
    });
  }
};

TEST_F(PlayerFinishTest, WalkPauseSpinBoostThenTheVictoryRun) {
  BuildFinish();
  Engine::Animator& animator = *player->GetSceneObject().GetComponent<Engine::Animator>();
  cameras->SwitchType(CameraSwitcher::CameraType::Player);
  // The top sector fixes the timetable: the spin ends at 6.0 seconds and its 5.5 second boost at
  // 11.5.
  world.GetRandom().Seed(SeedFor(10));
  const double start = Now();
  PlayOn(*finish, *player);
  EXPECT_EQ(player->State(), UnitState::Scripted);
  EXPECT_TRUE(animator.GetBool("Walking"));
  EXPECT_FALSE(animator.GetBool("Running"));
  Seconds(0.5);
  EXPECT_EQ(LiveCamera(), static_cast<int>(CameraSwitcher::CameraType::Player));
  Seconds(0.5 + 2 * Step);
  EXPECT_EQ(LiveCamera(), static_cast<int>(CameraSwitcher::CameraType::Roulette));
  EXPECT_FALSE(animator.GetBool("Walking"));
  EXPECT_NEAR(player->GetTransform().Position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(player->GetTransform().Position().z, 15.0f, 1e-3f);
  // Waits by the clock from start, so small overruns of the earlier waits don't add up. It ends
  // four steps short of 6.0, and the six steps that follow end about two past it.
  Seconds(6.0 - (Now() - start) - 4 * Step);
  EXPECT_EQ(LiveCamera(), static_cast<int>(CameraSwitcher::CameraType::Roulette));
  Seconds(6 * Step);
  EXPECT_EQ(LiveCamera(), static_cast<int>(CameraSwitcher::CameraType::Player));
  EXPECT_FLOAT_EQ(player->SpecialWeight(), 10.0f);
  EXPECT_EQ(player->State(), UnitState::Scripted);
  // The same bracket around 11.5, the end of the boost.
  Seconds(11.5 - (Now() - start) - 4 * Step);
  EXPECT_EQ(player->State(), UnitState::Scripted);
  Seconds(6 * Step);
  EXPECT_EQ(player->State(), UnitState::VictoryRun);
  EXPECT_TRUE(animator.GetBool("Running"));
  const Engine::Quaternion r = player->GetTransform().LocalRotation();
  // A quaternion and its negative are the same rotation, so w near 1 or -1 both mean the player
  // faces straight along the track.
  EXPECT_NEAR(std::fabs(r.w), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Tolvane::Testing
