// The lift and the slide the throne level places on its track, ridden in a race under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/test_level.h"
#include "engine/render/mesh_renderer.h"
#include "game/actions/elevator_scripted_action.h"
#include "game/actions/scripted_mountain_slide.h"
#include "game/flow/game_controller.h"
#include "game/track/barricade.h"
#include "game/units/player.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Track::Barricade;
using Units::Player;
using Units::UnitState;

struct RaceOnThroneLevel : GameFixture {
  void SetUp() override {
    GameFixture::SetUp();
    // The content has to be in place before the start button is tapped, so that the race begins on
    // the throne level.
    world.FindFirst<Flow::GameController>()->SetContent({{Content::ThroneLevelTemplate()}});
    Tap("StartButton");
    Frames(2);
  }
  Player& ThePlayer() { return *world.FindAll<Player>().at(0); }
};

TEST_F(RaceOnThroneLevel, TheElevatorCarriesThePlayerPastTheBarricadesItSkips) {
  const auto elevators = world.FindAll<Actions::ElevatorScriptedAction>();
  ASSERT_EQ(elevators.size(), 1u);
  const auto& content = elevators[0]->GetContent();
  ASSERT_TRUE(content.barricadesSkipManager);
  const auto& listed = content.barricadesSkipManager->GetContent().barricads;
  ASSERT_FALSE(listed.empty());
  std::vector<Barricade*> skipped;
  // Starts below any barricade's z, so the first one listed replaces it.
  float farthest = -1e9f;
  for (const auto& ref : listed) {
    Barricade* b = ref.Get();
    ASSERT_NE(b, nullptr);
    farthest = std::max(farthest, b->Position().z);
    // The handler is added to a copy of the content, which takes effect only once it is handed
    // back through SetContent.
    auto c = b->GetContent();
    c.onSkipped.Add<Barricade>(b, [&skipped](Barricade& s) { skipped.push_back(&s); });
    b->SetContent(std::move(c));
  }
  Engine::SceneObject* button = content.button.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveInHierarchy());
  EXPECT_NE(button->GetComponent<Engine::MeshRenderer>(), nullptr);
  ASSERT_GE(content.points.size(), 2u);
  const Engine::Vector3 end = content.points.back()->GetTransform().Position();

  Player& player = ThePlayer();
  // Puts the player straight into the lift's trigger, one unit below its origin, instead of
  // waiting for a run up the track.
  player.GetTransform().SetPosition(elevators[0]->GetTransform().Position() -
                                    Engine::Vector3(0.0f, 1.0f, 0.0f));
  Frames(3);
  ASSERT_EQ(player.State(), UnitState::Scripted) << "the elevator's trigger did not take the player";
  EXPECT_FALSE(button->ActiveInHierarchy());
  // Nothing may count as skipped when the ride has only begun; the full count is checked after it.
  EXPECT_TRUE(skipped.empty());
  // Watch the ride end: once set down the player runs on, over the finish line.
  const double limit = world.GetTime().GameTime() + 12.0;
  while (player.State() == UnitState::Scripted && world.GetTime().GameTime() < limit) Frames(1);
  // The loop also ends after 12 seconds of game time, so this tells a finished ride from one that
  // hung.
  EXPECT_EQ(player.State(), UnitState::Free);
  // Checked in the frame the ride ends, because the player runs on from there and would soon be
  // farther than 0.5 away.
  EXPECT_NEAR((player.GetTransform().Position() - end).Magnitude(), 0.0f, 0.5f);
  EXPECT_GT(end.z, farthest);
  // With the counts equal, a barricade that was never reported, or one reported twice, shows up as
  // a difference.
  EXPECT_EQ(skipped.size(), listed.size());
}

TEST_F(RaceOnThroneLevel, TheSlideCarriesARunnerToItsEndInsideABarricadesTrigger) {
  const auto slides = world.FindAll<Actions::ScriptedMountainSlide>();
  ASSERT_EQ(slides.size(), 1u);
  const auto& content = slides[0]->GetContent();
  const Engine::Vector3 end = content.to->GetTransform().Position();
  // The bottom lies in a barricade's entry: its trigger is 1.6 wide and 0.8 deep.
  const auto barricades = world.FindAll<Barricade>();
  // The limits are half the trigger's size on each side of its centre: 0.8 of 1.6 across and 0.4
  // of 0.8 along. The height check keeps the end near the ground.
  EXPECT_TRUE(std::any_of(barricades.begin(), barricades.end(), [&](Barricade* b) {
    const Engine::Vector3 at = b->Position();
    return std::abs(at.x - end.x) < 0.8f && std::abs(at.z - end.z) < 0.4f && end.y < 2.0f;
  }));
  // The ramp is the runner's of that lane: another runner in its trigger is not carried off...
  ASSERT_TRUE(content.rider.has_value());
  Player& player = ThePlayer();
  const Engine::Vector3 top = slides[0]->GetTransform().Position() - Engine::Vector3(0.0f, 1.0f, 0.0f);
  player.GetTransform().SetPosition(top);
  Frames(2);
  EXPECT_FALSE(slides[0]->IsSliding());
  EXPECT_NE(player.State(), UnitState::Scripted);
  // Moves the player out of the trigger, so that the slide seen next can only be the rider's.
  player.GetTransform().SetPosition(top - Engine::Vector3(0.0f, 0.0f, 6.0f));
  // ...and the lane's own runner slides to the bottom.
  Units::BaseUnit* rider = nullptr;
  for (auto* unit : world.FindAll<Units::BaseUnit>()) {
    if (unit->Color() == *content.rider) rider = unit;
  }
  ASSERT_NE(rider, nullptr);
  rider->GetTransform().SetPosition(top);
  Frames(2);
  // Must hold before the wait: the position below says nothing about the slide if it never
  // started.
  ASSERT_TRUE(slides[0]->IsSliding());
  // Waits slightly longer than the slide lasts, and the 0.6 allowed below leaves room for what the
  // runner does in that time.
  Seconds(content.duration + 0.1);
  EXPECT_NEAR((rider->GetTransform().Position() - end).Magnitude(), 0.0f, 0.6f);
}

}  // namespace
}  // namespace Tolvane::Testing
