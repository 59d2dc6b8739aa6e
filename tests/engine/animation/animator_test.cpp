/*
 * Checks the Animator's state machine by setting parameters between frames, running frames of
 * known length and reading back the state, its time, curve values and fades. Most of the tests
 * share a fixture with one unit playing the same four-state controller; the curve and cross-fade
 * tests build their own, and another feeds broken layers straight to the controller's constructor.
 * Parameter changes act when the next frame runs, so a frame of 0 s is used to take a transition
 * without playing any time.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

using P = AnimatorParameterType;

// A unit-like controller: idle and run on a bool, a bike ride on a trigger from any state that
// ends by itself at the clip's end, and a one-shot kick whose end leads back to idle.
std::shared_ptr<const AnimatorController> UnitController() {
  // A parameter given by name alone is a bool that starts false, and a condition without a value
  // asks for its trigger to be set. Playback starts in Idle, the first state listed. Bike and Kick
  // do not loop and leave at exit time 1, the end of one pass.
  return std::make_shared<const AnimatorController>(
      "Unit", std::vector<AnimatorParameter>{{"Running"}, {"Bike", P::Trigger}, {"Kick", P::Trigger}},
      std::vector<AnimatorLayer>{{
          .states = {{.name = "Idle", .length = 1.0f, .loop = true},
                     {.name = "Run", .clip = "run_cycle", .length = 0.5f, .loop = true},
                     {.name = "Bike", .length = 2.0f},
                     {.name = "Kick", .length = 1.0f}},
          .transitions =
              {{.from = "Idle", .to = "Run", .conditions = {{"Running", true}}},
               {.from = "Run", .to = "Idle", .conditions = {{"Running", false}}},
               {.from = std::string(AnimatorController::AnyState), .to = "Bike", .conditions = {{"Bike"}}},
               {.from = "Bike", .to = "Idle", .exitTime = 1.0f},
               {.from = "Idle", .to = "Kick", .conditions = {{"Kick"}}},
               {.from = "Kick", .to = "Idle", .exitTime = 1.0f}},
      }});
}

// The members initialise in the order written, and each uses the one above, so the order must
// stay. The framework builds a new fixture for each test, so each starts in Idle with no trigger
// pending.
struct AnimatorTest : ::testing::Test {
  World world;
  SceneObject& unit = world.ActiveScene().CreateObject("unit");
  Animator& animator = unit.AddComponent<Animator>(UnitController());
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) world.RunFrame(dt);
  }
};

TEST(AnimatorHash, IsFnv1aAndStable) {
  // Content and saved data may hold these numbers, so they must never change.
  static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
  // Checked at compile time, which also requires StringToHash to stay constexpr. The 32-bit value
  // is above the int range, so the cast turns it into a negative number, and stored hashes must be
  // compared as signed.
  static_assert(Animator::StringToHash("a") == static_cast<int>(0xE40C292Cu));
  EXPECT_NE(Animator::StringToHash("Running"), Animator::StringToHash("Runnin"));
}

TEST_F(AnimatorTest, ParametersByNameAndHashAreTheSame) {
  struct Case {
    const char* name;
    bool byHash;
  };
  for (const Case c : {Case{"Running", false}, Case{"Running", true}}) {
    const int hash = Animator::StringToHash(c.name);
    // The conditional only selects the overload. Whichever way the value is written, the reads
    // below go through the other form too.
    c.byHash ? animator.SetBool(hash, true) : animator.SetBool(c.name, true);
    EXPECT_TRUE(animator.GetBool(c.name));
    EXPECT_TRUE(animator.GetBool(hash));
    c.byHash ? animator.SetBool(hash, false) : animator.SetBool(c.name, false);
    EXPECT_FALSE(animator.GetBool(hash));
  }
  animator.SetTrigger(Animator::StringToHash("Bike"));
  // GetBool also reads triggers, and a pending one reads as true.
  EXPECT_TRUE(animator.GetBool("Bike"));
  animator.ResetTrigger("Bike");
  EXPECT_FALSE(animator.GetBool("Bike"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredWithOneWarningEach) {
  ::testing::internal::CaptureStderr();
  // Flying is misused six times over the three rounds, as a bool and as a trigger, yet may be
  // reported once. A call by hash has no name to show, so its warning carries the number.
  for (int i = 0; i < 3; ++i) {
    animator.SetBool("Flying", true);
    animator.SetTrigger("Flying");
    animator.SetTrigger(Animator::StringToHash("Nowhere"));
    animator.SetTrigger("Running");  // a bool, not a trigger
  }
  EXPECT_FALSE(animator.GetBool("Flying"));
  EXPECT_FALSE(animator.GetBool("Running"));
  // Had SetTrigger written to the bool, this frame would move the unit from Idle to Run.
  world.RunFrame(0.1f);
  EXPECT_TRUE(animator.IsInState("Idle"));
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Counts the places where s occurs, moving on one character after each match.
  const auto count = [&](const std::string& s) {
    std::size_t n = 0;
    for (auto at = err.find(s); at != std::string::npos; at = err.find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("'Flying'"), 1u) << err;
  EXPECT_EQ(count("hash " + std::to_string(Animator::StringToHash("Nowhere"))), 1u) << err;
  EXPECT_EQ(count("'Running' is a bool"), 1u) << err;
}

TEST_F(AnimatorTest, BoolTransitionsBothWays) {
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetBool("Running", true);
  // The transition is taken before time advances, so the whole 0.1 s goes to Run.
  world.RunFrame(0.1f);
  EXPECT_TRUE(animator.IsInState("Run"));
  EXPECT_EQ(animator.CurrentClip(), "run_cycle");
  EXPECT_EQ(animator.CurrentStateName(), "Run");
  EXPECT_EQ(animator.CurrentStateHash(), Animator::StringToHash("Run"));
  // The rest of the frame after the switch plays the new state: 0.1 s of a 0.5 s clip.
  EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-5f);
  animator.SetBool("Running", false);
  world.RunFrame(0.1f);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
  animator.SetTrigger("Bike");
  animator.SetTrigger("Bike");  // twice before a frame is still one ride
  world.RunFrame(0.1f);
  EXPECT_TRUE(animator.IsInState("Bike"));
  // A trigger left set would start another ride as soon as this one ended, and the final check for
  // Idle would fail.
  EXPECT_FALSE(animator.GetBool("Bike"));
  Frames(18, 0.1f);  // 1.9 s into the 2 s clip: not re-entered, still riding
  EXPECT_TRUE(animator.IsInState("Bike"));
  EXPECT_NEAR(animator.NormalizedTime(), 0.95f, 1e-4f);
  // Brings the ride to 2.1 s, past the end at 2 s by a full frame, so rounding in the summed steps
  // cannot decide the result.
  Frames(2, 0.1f);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateThatUsesItIsReached) {
  // Kick is tested only from Idle; set while running, it fires once the unit is back in Idle.
  animator.SetBool("Running", true);
  world.RunFrame(0.1f);
  animator.SetTrigger("Kick");
  // No transition out of Run tests Kick, so the frame passes and the trigger stays pending.
  world.RunFrame(0.1f);
  EXPECT_TRUE(animator.IsInState("Run"));
  EXPECT_TRUE(animator.GetBool("Kick"));
  animator.SetBool("Running", false);
  // Two transitions happen in this one frame, Run to Idle on the bool and then Idle to Kick on the
  // waiting trigger.
  world.RunFrame(0.1f);
  EXPECT_TRUE(animator.IsInState("Kick"));
  EXPECT_FALSE(animator.GetBool("Kick"));
}

TEST_F(AnimatorTest, ClipEndCarriesTheRestOfALongFrameIntoTheNextStates) {
  struct Case {
    float frame;
    const char* state;
    float normalized;
  };
  // Kick (1 s, ends into Idle, a 1 s loop).
  for (const Case c : {Case{0.5f, "Kick", 0.5f}, Case{1.0f, "Idle", 0.0f}, Case{1.25f, "Idle", 0.25f},
                       Case{3.5f, "Idle", 2.5f}}) {
    // Puts the shared animator back to its start, so a case does not depend on where the previous
    // one ended.
    animator.Rebind();
    animator.SetTrigger("Kick");
    // Enters Kick without using up time, so c.frame is measured from the start of the clip.
    world.RunFrame(0.0f);
    ASSERT_TRUE(animator.IsInState("Kick"));
    world.RunFrame(c.frame);
    EXPECT_TRUE(animator.IsInState(c.state)) << c.frame << " s gave " << animator.CurrentStateName();
    EXPECT_NEAR(animator.NormalizedTime(), c.normalized, 1e-4f) << c.frame;
  }
  // Looks at the last case only, where 2.5 passes of a 1 s loop leave the pose at 0.5 s.
  EXPECT_NEAR(animator.ClipTime(), 0.5f, 1e-4f);  // the looping clip's pose time wraps
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroHoldsIt) {
  animator.SetTrigger("Kick");
  world.RunFrame(0.0f);
  animator.SetSpeed(2.0f);
  // 0.25 s at double speed covers 0.5 s of the 1 s clip.
  world.RunFrame(0.25f);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-5f);
  animator.SetSpeed(0.0f);
  // Would run far past the end of Kick if any time got through at speed 0.
  world.RunFrame(5.0f);
  EXPECT_TRUE(animator.IsInState("Kick"));
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-5f);
}

// A figure that only stands about holds still far from the main camera, after posing once, and
// goes on from where it stopped when the camera comes near; without a camera it always runs.
TEST_F(AnimatorTest, BeyondItsCullDistanceFromTheCameraItHoldsItsPoseAndTime) {
  animator.SetCullDistance(10.0f);
  animator.SetTrigger("Kick");
  world.RunFrame(0.25f);  // no camera yet
  EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-5f);
  SceneObject& eye = world.ActiveScene().CreateObject("eye");
  eye.AddComponent<Camera>().SetMain(true);
  // Puts the camera 30 units from the figure, beyond the cull distance of 10; the later move to 5
  // units brings it back inside.
  eye.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
  world.RunFrame(0.25f);
  EXPECT_TRUE(animator.IsCulled());
  EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-5f);
  eye.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
  world.RunFrame(0.25f);
  EXPECT_FALSE(animator.IsCulled());
  // Time spent culled is lost, not caught up: 0.25 before plus this frame's 0.25, not 0.75.
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-5f);
  // Switched on again far away, it is posed once before it holds.
  eye.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
  // Switching off and on makes the animator owe a pose again, so the next frame runs in spite of
  // the distance and only the one after it is culled.
  animator.SetEnabled(false);
  animator.SetEnabled(true);
  world.RunFrame(0.25f);
  EXPECT_FALSE(animator.IsCulled());
  world.RunFrame(0.25f);
  EXPECT_TRUE(animator.IsCulled());
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
  animator.SetTrigger("Kick");
  world.RunFrame(0.0f);
  animator.SetEnabled(false);
  world.RunFrame(0.5f);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
  // A disabled animator also leaves the system's count, rather than being kept there and skipped.
  EXPECT_EQ(world.Get<AnimationSystem>().AnimatorCount(), 0u);
  animator.SetEnabled(true);
  world.RunFrame(0.5f);
  // Only the time since enabling counts; the 0.5 s that passed while disabled is not added.
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-5f);
}

TEST(AnimatorController, RejectsBrokenContentNamingTheMember) {
  using Layers = std::vector<AnimatorLayer>;
  struct Case {
    Layers layers;
    const char* member;
  };
  // Each row breaks one rule and names the path expected in the message. A repeated state name is
  // blamed on the second one, index 1. An event at 2 s lies past the end of a state of default
  // length. A transition needs a condition or an exit time, and a condition on the trigger Go may
  // not ask for false.
  const std::vector<Case> cases = {
      {Layers{}, "layers"},
      {Layers{{.states = {{.name = "A", .length = 0.0f}}}}, "layers[0].states[0].length"},
      {Layers{{.states = {{.name = "A"}, {.name = "A"}}}}, "layers[0].states[1].name"},
      {Layers{{.states = {{.name = "A", .events = {{2.0f, "Late"}}}}}}, "layers[0].states[0].events[0].time"},
      {Layers{{.states = {{.name = "A"}}, .transitions = {{.from = "A", .to = "B", .exitTime = 1.0f}}}},
       "layers[0].transitions[0].to"},
      {Layers{{.states = {{.name = "A"}}, .transitions = {{.from = "A", .to = "A"}}}},
       "layers[0].transitions[0]: a transition needs"},
      {Layers{{.states = {{.name = "A"}},
               .transitions = {{.from = "A", .to = "A", .conditions = {{"Go", false}}}}}},
       "layers[0].transitions[0].conditions[0].value"},
      {Layers{{.states = {{.name = "A"}},
               .transitions = {{.from = "A", .to = "A", .conditions = {{"Missing"}}}}}},
       "conditions[0].parameter"},
      {Layers{{.states = {{.name = "A"}}, .defaultState = "Z"}}, "layers[0].defaultState"},
  };
  for (const Case& c : cases) {
    try {
      // The constructor does the checking, so a controller that exists has passed these rules. Go
      // is declared here for all rows, which makes Missing an unknown parameter.
      AnimatorController controller("Broken", {{"Go", P::Trigger}}, c.layers);
      ADD_FAILURE() << "accepted; expected a fault at " << c.member;
    } catch (const AnimatorControllerError& e) {
      EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("'Broken'"), std::string::npos) << e.what();
    }
  }
}

// Covers curve values as the state changes, including a state that has no curve for the property.
TEST(AnimatorCurves, PropertyFollowsTheStateAndHoldsAfterIt) {
  // A cover that fades in when "IsOpen" turns false and out when it turns true.
  auto controller = std::make_shared<const AnimatorController>(
      "Cover", std::vector<AnimatorParameter>{{"IsOpen", P::Bool, true}},
      std::vector<AnimatorLayer>{
          {.states = {{.name = "Open", .curves = {{"Alpha", {{0.0f, 0.0f}}}}},
                      {.name = "Covering",
                       .length = 0.5f,
                       .curves = {{"Alpha", AnimationCurve::Linear(0, 0, 0.5f, 1)}}},
                      {.name = "Covered"}},
           .transitions = {{.from = "Open", .to = "Covering", .conditions = {{"IsOpen", false}}},
                           {.from = "Covering", .to = "Covered", .exitTime = 1.0f}}}});
  World world;
  Animator& animator = world.ActiveScene().CreateObject("cover").AddComponent<Animator>(controller);
  EXPECT_FLOAT_EQ(animator.GetFloat("Alpha"), 0.0f);
  animator.SetBool("IsOpen", false);
  // Halfway through the 0.5 s Covering clip, so the line from 0 to 1 gives 0.5.
  world.RunFrame(0.25f);
  EXPECT_NEAR(animator.GetFloat("Alpha"), 0.5f, 1e-5f);
  // Covering ends 0.25 s into this frame and the rest plays in Covered. The curve's end value must
  // be written on the way out, or Alpha would stay at the 0.5 last seen.
  world.RunFrame(1.0f);
  EXPECT_TRUE(animator.IsInState("Covered"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Alpha"), 1.0f);  // Covered has no curve: the value holds
  // A name that is neither a parameter nor a curve property reads as 0.
  EXPECT_FLOAT_EQ(animator.GetFloat("Unknown"), 0.0f);
}

TEST(AnimatorCrossFade, StateChangesAtOnceAndTheFadeIsReadable) {
  auto controller = std::make_shared<const AnimatorController>(
      "Fade", std::vector<AnimatorParameter>{{"Go", P::Trigger}},
      std::vector<AnimatorLayer>{
          {.states = {{.name = "A", .clip = "a", .loop = true}, {.name = "B", .clip = "b", .loop = true}},
           .transitions = {{.from = "A", .to = "B", .conditions = {{"Go"}}, .duration = 0.4f}}}});
  World world;
  Animator& animator = world.ActiveScene().CreateObject("o").AddComponent<Animator>(controller);
  // Gives A some time before the switch, so the outgoing clip's time can be told from the fade's
  // own.
  world.RunFrame(0.3f);
  animator.SetTrigger("Go");
  world.RunFrame(0.1f);
  EXPECT_TRUE(animator.IsInState("B"));
  ASSERT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.PreviousClip(), "a");
  // B is current from the start of the fade, and the weight is its share: 0.1 s of 0.4 s is 0.25.
  // A keeps playing meanwhile, from 0.3 to 0.4 s.
  EXPECT_NEAR(animator.TransitionWeight(), 0.25f, 1e-5f);
  EXPECT_NEAR(animator.PreviousClipTime(), 0.4f, 1e-5f);
  // Completes the 0.4 s fade. Outside a transition the weight reads 1, so the current clip counts
  // in full.
  world.RunFrame(0.3f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(animator.TransitionWeight(), 1.0f);
}

}  // namespace
}  // namespace Engine
