/*
 * Plays small hand-built controllers through World::RunFrame with chosen frame lengths and checks
 * which clip events reach their handlers and which layers get an IK pass. A component that takes
 * part holds a reference to an Animator added before it, and writes what it receives into a vector
 * owned by the test body. Handlers are registered in OnCreate and IK goals are written in
 * OnIKPass, so both run as callbacks while the test only steps frames. Expected values follow from
 * summing the frame lengths against event times and clip ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

using P = AnimatorParameterType;

// Registers handlers for the events it is told about and logs each call.
class Listener : public Component {
 public:
  Listener(Animator& animator, std::vector<std::string> functions, std::vector<std::string>& log)
      : _animator(animator), _functions(std::move(functions)), _log(log) {}
  void OnCreate() override {
    // Passing *this as the owner ties the handler to this component, so it can be dropped by owner
    // or when the component is destroyed. The lambda copies f, so it keeps its own name to log
    // after the loop has moved on.
    for (const std::string& f : _functions) _animator.AddEventHandler(f, *this, [this, f] { _log.push_back(f); });
  }

 private:
  Animator& _animator;
  std::vector<std::string> _functions;
  std::vector<std::string>& _log;
};

// One state with the given clip; "Go" leads to a 1 s "Next" state carrying the event "InNext" at 0.5 s.
std::shared_ptr<const AnimatorController> OneClip(bool loop, std::vector<AnimationEvent> events,
                                                  std::optional<float> exitToNext = std::nullopt) {
  // The controller has no parameters, so the exit time is the only way to Next; without one the
  // list stays empty and Clip plays on. Exit time counts in clip lengths, which equals seconds
  // here because Clip lasts 1 s.
  std::vector<AnimatorTransition> transitions;
  if (exitToNext) transitions.push_back({.from = "Clip", .to = "Next", .exitTime = exitToNext});
  return std::make_shared<const AnimatorController>(
      "Events", std::vector<AnimatorParameter>{},
      std::vector<AnimatorLayer>{{.states = {{.name = "Clip", .length = 1.0f, .loop = loop, .events = std::move(events)},
                                             {.name = "Next", .length = 1.0f, .events = {{0.5f, "InNext"}}}},
                                  .transitions = std::move(transitions)}});
}

// One row of the table: the frames are played in order and the whole log must equal expected, so
// extra, missing and reordered events all fail. An empty exitToNext means no transition.
struct EventCase {
  const char* what;
  bool loop;
  std::vector<AnimationEvent> events;
  std::optional<float> exitToNext;
  std::vector<float> frames;
  std::vector<std::string> expected;
};

TEST(AnimationEvents, FireOncePerPassAsTimeCrossesThem) {
  // Worked rows: one 2.6 s frame passes 0.5, 1.5 and 2.5, so Step fires three times. Frames of
  // 0.5, 0.6 and 1.0 reach 0.5, 1.1 and 2.1, so Start fires on entry and at the wraps at 1 and 2.
  // A 1.6 s frame leaves Clip at 1.0 and has 0.6 s over for Next, enough to pass InNext at 0.5;
  // two 0.6 s frames leave only 0.2 s, so InNext stays silent.
  const std::vector<EventCase> cases = {
      {"small steps, one pass", false, {{0.5f, "Hit"}}, {}, std::vector<float>(15, 0.1f), {"Hit"}},
      {"looping, small steps over three passes", true, {{0.5f, "Step"}}, {}, std::vector<float>(25, 0.1f),
       {"Step", "Step", "Step"}},
      {"looping, one big frame over three passes", true, {{0.5f, "Step"}}, {}, {2.6f}, {"Step", "Step", "Step"}},
      {"a clip that does not loop fires once however long it plays", false, {{0.5f, "Hit"}}, {}, {10.0f, 10.0f}, {"Hit"}},
      {"events of one frame keep their clip order", false, {{0.7f, "B"}, {0.2f, "A"}}, {}, {1.0f}, {"A", "B"}},
      {"an event at the start fires on entry", false, {{0.0f, "Start"}}, {}, {0.1f, 0.1f}, {"Start"}},
      {"a looping start event fires again at each wrap", true, {{0.0f, "Start"}}, {}, {0.5f, 0.6f, 1.0f},
       {"Start", "Start", "Start"}},
      {"an event at the very end fires before the clip's exit", false, {{1.0f, "End"}}, 1.0f, {0.6f, 0.6f}, {"End"}},
      {"one long frame runs through the exit into the next state's events", false, {{1.0f, "End"}}, 1.0f, {1.6f},
       {"End", "InNext"}},
  };
  for (const EventCase& c : cases) {
    // A new world for each row keeps playback time and handlers from leaking into the next one.
    World world;
    SceneObject& o = world.ActiveScene().CreateObject("unit");
    Animator& animator = o.AddComponent<Animator>(OneClip(c.loop, c.events, c.exitToNext));
    std::vector<std::string> log;
    // Listening to every name in the table makes an event that should not have fired show up in
    // the log.
    o.AddComponent<Listener>(animator, std::vector<std::string>{"Hit", "Step", "A", "B", "Start", "End", "InNext"}, log);
    for (float dt : c.frames) world.RunFrame(dt);
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

// Covers both ways a handler goes away, by destroying its owner and by explicit removal. Both
// listeners first hear the same event, which shows that handlers sharing a name do not replace
// each other.
TEST(AnimationEvents, HandlersOfDestroyedOrRemovedOwnersAreNotCalled) {
  World world;
  SceneObject& o = world.ActiveScene().CreateObject("unit");
  Animator& animator = o.AddComponent<Animator>(OneClip(true, {{0.5f, "Step"}}));
  std::vector<std::string> first, second;
  Listener& a = o.AddComponent<Listener>(animator, std::vector<std::string>{"Step"}, first);
  Listener& b = o.AddComponent<Listener>(animator, std::vector<std::string>{"Step"}, second);
  world.RunFrame(0.6f);
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
  world.Destroy(a);
  animator.RemoveEventHandlers(b);
  world.RunFrame(0.0f);  // the destruction takes effect at the end of a frame
  // Moves the clip from 0.6 to 1.6 s, past the second Step at 1.5, which would raise both counts
  // to 2 if either handler were still called.
  world.RunFrame(1.0f);
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
}

TEST(AnimationEvents, AnEventWithoutAHandlerWarnsOnceAndPlaybackGoesOn) {
  World world;
  Animator& animator = world.ActiveScene().CreateObject("unit").AddComponent<Animator>(OneClip(true, {{0.5f, "Nobody"}}));
  ::testing::internal::CaptureStderr();
  // Reaches 2.5 s in total, so the event comes up at 0.5, 1.5 and 2.5 with nobody listening.
  for (int i = 0; i < 5; ++i) world.RunFrame(0.5f);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("'Nobody'"), std::string::npos);
  // Equal first and last positions mean a single occurrence. The check before it is needed, since
  // both searches would also agree if the name were absent.
  EXPECT_EQ(err.find("'Nobody'"), err.rfind("'Nobody'")) << err;
  // Normalized time keeps counting over loops instead of wrapping at 1.
  EXPECT_NEAR(animator.NormalizedTime(), 2.5f, 1e-5f);
}

TEST(AnimationEvents, AHandlerSettingATriggerIsSeenByTheSameStateMachine) {
  // The clip's event asks for the next state itself, as a unit's finishing clip would.
  auto controller = std::make_shared<const AnimatorController>(
      "Chain", std::vector<AnimatorParameter>{{"Done", P::Trigger}},
      std::vector<AnimatorLayer>{{.states = {{.name = "Work", .length = 1.0f, .loop = true, .events = {{0.5f, "Finish"}}},
                                             {.name = "Rest", .length = 1.0f, .loop = true}},
                                  .transitions = {{.from = "Work", .to = "Rest", .conditions = {{"Done"}}}}}});
  World world;
  SceneObject& o = world.ActiveScene().CreateObject("unit");
  Animator& animator = o.AddComponent<Animator>(controller);
  struct Finisher : Component {
    explicit Finisher(Animator& a) : animator(a) {}
    // The handler calls back into the same animator whose event it is serving.
    void OnCreate() override { animator.AddEventHandler("Finish", *this, [this] { animator.SetTrigger("Done"); }); }
    Animator& animator;
  };
  o.AddComponent<Finisher>(animator);
  // Passes the event at 0.5, which sets Done, but the state does not change within this frame; the
  // next frame takes the transition.
  world.RunFrame(0.6f);
  EXPECT_TRUE(animator.IsInState("Work"));
  world.RunFrame(0.1f);
  EXPECT_TRUE(animator.IsInState("Rest"));
}

// Pins both hands to targets while enabled, as a unit holding a barricade's handles does.
class HandsOnHandles : public Component {
 public:
  HandsOnHandles(Animator& animator, std::vector<int>& layers) : _animator(animator), _layers(layers) {}
  // The goals are written again in each pass because a weight does not outlive a frame in which
  // this hook is not run.
  void OnIKPass(int layer) override {
    _layers.push_back(layer);
    _animator.SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
    _animator.SetIKPosition(AvatarIKGoal::LeftHand, {-1, 2, 3});
    _animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 7.0f);  // clamped to 1
    _animator.SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
  }

 private:
  Animator& _animator;
  std::vector<int>& _layers;
};

// Each layer has a single looping state and no transitions, so the two flags are all that differs
// between controllers.
std::shared_ptr<const AnimatorController> Layered(bool ik0, bool ik1) {
  return std::make_shared<const AnimatorController>(
      "Layers", std::vector<AnimatorParameter>{},
      std::vector<AnimatorLayer>{{.name = "Body", .states = {{.name = "Idle", .loop = true}}, .ikPass = ik0},
                                 {.name = "Arms", .states = {{.name = "Hold", .loop = true}}, .ikPass = ik1}});
}

TEST(AnimatorIK, PassRunsForLayersWithIKOnAndGoalsAreReadable) {
  struct Case {
    bool ik0, ik1;
    std::vector<int> layersPerFrame;
  };
  // With both flags on, the passes must come in layer order, 0 before 1.
  for (const Case& c : {Case{false, true, {1}}, Case{true, true, {0, 1}}, Case{false, false, {}}}) {
    World world;
    SceneObject& o = world.ActiveScene().CreateObject("unit");
    Animator& animator = o.AddComponent<Animator>(Layered(c.ik0, c.ik1));
    std::vector<int> layers;
    o.AddComponent<HandsOnHandles>(animator, layers);
    world.RunFrame(0.02f);
    EXPECT_EQ(layers, c.layersPerFrame);
    EXPECT_EQ(animator.IsIKPassEnabled(1), c.ik1);
    // No pass ran, so no goal was written and there is nothing to read back.
    if (c.layersPerFrame.empty()) continue;
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::RightHand), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);
  }
}

TEST(AnimatorIK, ADisabledComponentIsSkippedAndTheHandsGoFree) {
  World world;
  SceneObject& o = world.ActiveScene().CreateObject("unit");
  Animator& animator = o.AddComponent<Animator>(Layered(true, false));
  std::vector<int> layers;
  HandsOnHandles& hands = o.AddComponent<HandsOnHandles>(animator, layers);
  world.RunFrame(0.02f);
  // Stops here if the hand was never pinned, since the zero weight checked at the end would then
  // prove nothing.
  ASSERT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
  hands.SetEnabled(false);
  // Drops the entry from the first frame, so whatever is found later comes from the frame after
  // disabling.
  layers.clear();
  world.RunFrame(0.02f);
  EXPECT_TRUE(layers.empty());
  EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
}

}  // namespace
}  // namespace Engine
