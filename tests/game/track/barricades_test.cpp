/*
 * Puts barricades, the sphere and the callback list into small test worlds and checks the effects
 * of calls made by hand. One fixture wires counters into a barricade's content, so a test calls
 * Move or Complete and then reads the counts. The other puts providers behind a platform holder
 * and asks it which barricade a bot should go to, with Next moving the sequence on. Content is
 * read out, changed and set back along the way, so listeners added earlier must survive that round
 * trip.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/callback_list.h"
#include "game/track/barricades_skip_manager.h"
#include "game/track/sizif_sphere.h"
#include "tests/game/barricade_fixture.h"

namespace Tolvane::Testing {
namespace {

// A runner whose passage steps the test calls by hand.
class DrivenUnit : public Units::BaseUnit {
 public:
  using BaseUnit::DisposeFromBarricade;
  using BaseUnit::HandleBarricade;
  using BaseUnit::SpendWeight;
};

// Both barricades move along z, but just the first gets listeners, so moved and completed count
// its events alone.
struct BarricadeSideFixture : BarricadeFixture {
  DrivenUnit* unit = nullptr;
  Track::Barricade* barricade = nullptr;
  Track::Barricade* doubled = nullptr;
  int moved = 0;
  int completed = 0;

  void SetUp() override {
    Build([this](SceneObject& r) {
      unit = &AddUnit<DrivenUnit>(r, UnitColor::Blue, {0.0f, 0.0f, -20.0f});
      barricade = &AddBarricade(r, {.position = {0.0f, 0.0f, 0.0f}});
      doubled = &AddBarricade(r, {.position = {5.0f, 0.0f, 0.0f}, .direction = {0.0f, 0.0f, 2.0f}});
    });
    // This is a copy, so the new listeners must go back through SetContent. Build has already run
    // its lambda here, which is why barricade is set.
    auto content = barricade->GetContent();
    content.onMoving.Add<SceneObject>(root, [this](SceneObject&) { ++moved; });
    content.completed.Add<SceneObject>(root, [this](SceneObject&) { ++completed; });
    barricade->SetContent(std::move(content));
  }
  // Reads the content's transform, the one Move shifts; Position() must agree with it after a
  // move.
  Vector3 Moving(const Track::Barricade& b) const {
    return b.GetContent().transform->GetTransform().Position();
  }
};

TEST_F(BarricadeSideFixture, TheRunnerSitsBetweenFromAndToByItsWeight) {
  barricade->PutUnit(*unit);
  // The place runs linearly from -1 at weight 0 to -2 at weight 1, so a quarter weight gives -1 -
  // 0.25 = -1.25. The z is local to the content's parent, under which the unit hangs while on the
  // barricade.
  for (const auto& [weight, z] : {std::pair{0.0f, -1.0f}, {1.0f, -2.0f}, {0.25f, -1.25f}}) {
    SCOPED_TRACE(weight);
    unit->SetWeight(weight);
    barricade->UpdateUnitPosition(*unit);
    EXPECT_NEAR(unit->GetTransform().LocalPosition().z, z, 1e-5f);
  }
  EXPECT_EQ(unit->GetTransform().Parent(), &barricade->GetContent().parent->GetTransform());
}

TEST_F(BarricadeSideFixture, MoveAdvancesByDirectionTimesSpeedAndRaisesOnMoving) {
  const Vector3 start = Moving(*barricade);
  const Vector3 startDoubled = Moving(*doubled);
  barricade->Move();
  doubled->Move();
  EXPECT_NEAR(Moving(*barricade).z - start.z, Step * 1.0f, 1e-6f);
  // The length of the direction counts, as it is not normalised: (0, 0, 2) covers twice the
  // distance of a unit direction.
  EXPECT_NEAR(Moving(*doubled).z - startDoubled.z, 2 * Step * 1.0f, 1e-6f);
  // doubled has no listener, so its move leaves the count at 1.
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(barricade->Position(), Moving(*barricade));
}

TEST_F(BarricadeSideFixture, CompleteRaisesCompletedAndDeactivatesOnlyWhenAsked) {
  barricade->PutUnit(*unit);
  barricade->Complete(*unit);
  EXPECT_TRUE(barricade->GetSceneObject().ActiveSelf());
  EXPECT_EQ(completed, 1);
  // Complete leaves the unit at z 10, with the barricade at 0, and hands it back to the level, so
  // it no longer follows or hides with the barricade.
  EXPECT_NEAR(unit->GetTransform().Position().z, 10.0f, 1e-5f);
  EXPECT_EQ(unit->GetTransform().Parent(), &level->GetTransform());

  // The copy brings along the counter added in SetUp, which is why the second Complete takes the
  // count from 1 to 2.
  auto content = barricade->GetContent();
  content.destroyOnComplete = true;
  content.completed.Add<Track::Barricade>(barricade, [](Track::Barricade& b) {
    EXPECT_FALSE(b.GetSceneObject().ActiveSelf());  // already deactivated when it is raised
  });
  barricade->SetContent(std::move(content));
  barricade->PutUnit(*unit);
  barricade->Complete(*unit);
  EXPECT_FALSE(barricade->GetSceneObject().ActiveSelf());
  EXPECT_EQ(completed, 2);
}

TEST_F(BarricadeSideFixture, SkipAllRaisesEverySkippedReactionInListOrder) {
  std::vector<int> order;
  SceneObject& skipper = root->CreateChild("Skipper");
  auto& manager = skipper.AddComponent<Track::BarricadesSkipManager>();
  manager.SkipAll();  // an empty list does nothing
  std::vector<Engine::Ref<Track::Barricade>> three;
  for (int i = 0; i < 3; ++i) {
    auto& b = AddBarricade(*root, {.position = {10.0f + 3 * i, 0.0f, 0.0f}});
    auto content = b.GetContent();
    // i is captured by value because the loop variable is gone by the time the callbacks run.
    content.onSkipped.Add<SceneObject>(root, [&order, i](SceneObject&) { order.push_back(i); });
    b.SetContent(std::move(content));
    three.emplace_back(b);
  }
  // Reversing makes list order differ from creation order. The list now holds 2, 1, 0, so going by
  // creation would give 0, 1, 2 and fail.
  std::reverse(three.begin(), three.end());
  manager.SetContent({three});
  manager.SkipAll();
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST(SizifSphere, FourMovesTurnItTenDegreesBack) {
  Engine::World world;
  auto& sphere = world.ActiveScene().CreateObject("Sphere").AddComponent<Track::SizifSphere>();
  // Four moves reach -10, so one move turns the sphere by -2.5 degrees.
  for (int i = 0; i < 4; ++i) sphere.Move();
  EXPECT_FLOAT_EQ(sphere.Angle(), -10.0f);
  // Directions are compared rather than rotations, because a quaternion and its negative stand for
  // the same rotation.
  const Vector3 expected = Engine::Quaternion::Euler({-10.0f, 180.0f, 0.0f}) * Vector3::Forward();
  const Vector3 actual = sphere.GetTransform().LocalRotation() * Vector3::Forward();
  EXPECT_NEAR(Vector3::Distance(expected, actual), 0.0f, 1e-5f);
}

TEST(CallbackList, EntriesOfDeadTargetsAreSkippedAndCopiesKeepTheWiring) {
  Engine::World world;
  SceneObject& a = world.ActiveScene().CreateObject("A");
  SceneObject& b = world.ActiveScene().CreateObject("B");
  std::vector<std::string> calls;
  Engine::CallbackList list;
  list.Add<SceneObject>(&a, [&calls](SceneObject& o) { calls.push_back(o.Name()); });
  list.Add<SceneObject>(&b, [&calls](SceneObject& o) { calls.push_back(o.Name()); });
  // Copied while both targets live, so the copy holds two entries when b is destroyed.
  const Engine::CallbackList copy = list;
  world.Destroy(b);
  world.RunFrame(0.02f);
  copy.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
  // The dead entry is skipped, not erased: Invoke reaches one target while Size still counts two.
  EXPECT_EQ(copy.Size(), 2u);
}

// The sequence offers first and then second to a blue bot, while the single provider offers a red
// barricade that this bot must not be given.
struct ProviderFixture : BarricadeFixture {
  Track::Barricade* first = nullptr;
  Track::Barricade* second = nullptr;
  Track::Barricade* red = nullptr;
  Track::MultiBarricadeProvider* sequence = nullptr;
  Track::PlatformObjectsHolder* holder = nullptr;
  Units::Bot* bot = nullptr;

  void SetUp() override {
    Build([this](SceneObject& r) {
      first = &AddBarricade(r, {.position = {0.0f, 0.0f, 10.0f}}, "First");
      second = &AddBarricade(r, {.position = {0.0f, 0.0f, 12.0f}}, "Second");
      red = &AddBarricade(r, {.color = UnitColor::Red, .position = {3.0f, 0.0f, 10.0f}}, "Red");
      SceneObject& providers = r.CreateChild("Providers");
      sequence = &providers.AddComponent<Track::MultiBarricadeProvider>();
      sequence->SetContent({{first, second}});
      auto& single = providers.AddComponent<Track::SingleBarricadeProvider>();
      single.SetContent({red});
      holder = &AddHolder(r, {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, {sequence, &single});
      bot = &AddUnit<Units::Bot>(r, UnitColor::Blue, {30.0f, 0.0f, 30.0f});
    });
  }
};

TEST_F(ProviderFixture, TheHolderFollowsTheSequenceAndReportsAUsedUpOneOnce) {
  EXPECT_EQ(holder->GetBarricadeFor(*bot), first);
  sequence->Next();
  EXPECT_EQ(holder->GetBarricadeFor(*bot), second);
  // The second Next passes the end of the two-entry sequence. Asking the sequence itself then
  // gives null without an error; the holder reports it on the first of its two calls and does not
  // offer the red barricade instead.
  sequence->Next();
  EXPECT_EQ(sequence->GetBarricade(), nullptr);
  EXPECT_EQ(*errors, 0);
  EXPECT_EQ(holder->GetBarricadeFor(*bot), nullptr);
  EXPECT_EQ(holder->GetBarricadeFor(*bot), nullptr);
  EXPECT_EQ(*errors, 1);
}

TEST_F(ProviderFixture, ABotWithoutABarricadeKeepsToItsItems) {
  sequence->Next();
  sequence->Next();
  level->Run();
  // The bot is full and stands at the origin, but both barricades are used up, so it must go on
  // targeting items with a null barricade.
  bot->SetWeight(1.0f);
  bot->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  Frames(20);
  EXPECT_EQ(bot->CurrentBarricade(), nullptr);
  EXPECT_EQ(bot->Target(), Units::Bot::TargetType::Item);
  EXPECT_EQ(bot->State(), Units::UnitState::Free);
}

}  // namespace
}  // namespace Tolvane::Testing
