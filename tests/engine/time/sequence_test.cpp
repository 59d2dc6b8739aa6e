/*
 * Drives a World frame by frame and checks when sequences resume, stop or fail to start. Runner's
 * coroutines write a tag with the current frame count into `log`, so one comparison covers both
 * the order of the resumes and their frames. The code up to a sequence's first wait runs inside
 * StartSequence, which is why notes made there carry the frame count at the time of the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"
#include "engine/time/sequence_scheduler.h"

namespace Engine {
namespace {

// Notes "tag@frame" (and the physics step count for physics waits) as its sequences advance.
class Runner : public Component {
 public:
  std::vector<std::string> log;
  int physicsStepsSeen = 0;

  void OnPhysicsStep() override { ++physicsStepsSeen; }

  Sequence WaitSeconds(float seconds) {
    Note("start");
    co_await Wait::Seconds(seconds);
    Note("after");
  }
  Sequence WaitNextFrame() {
    Note("start");
    co_await Wait::NextFrame();
    Note("next");
    co_await Wait::NextFrame();
    Note("next");
  }
  Sequence WaitEndOfFrame() {
    co_await Wait::EndOfFrame();
    Note("eof");
  }
  Sequence WaitPhysics() {
    co_await Wait::NextPhysicsStep();
    log.push_back("step" + std::to_string(physicsStepsSeen));
    co_await Wait::NextPhysicsStep();
    log.push_back("step" + std::to_string(physicsStepsSeen));
  }
  // Counts before it waits, so the start itself gives one tick and each resume one more.
  Sequence Forever(int* ticks) {
    while (true) {
      ++*ticks;
      co_await Wait::NextFrame();
    }
  }
  // Takes a pointer because the handle does not exist until StartSequence has returned; the first
  // wait gives the caller time to store it before it is read here.
  Sequence StopsItself(SequenceHandle* self) {
    co_await Wait::NextFrame();
    StopSequence(*self);
    Note("still running until the next wait");
    co_await Wait::NextFrame();
    Note("never");
  }
  Sequence Throws() {
    // Waits first so that the exception comes out of a resume during RunFrame, not out of
    // StartSequence.
    co_await Wait::NextFrame();
    throw std::runtime_error("boom");
  }
  void Later() { Note("later"); }

  void Note(const std::string& tag) {
    log.push_back(tag + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
  }
};

// Starts a sequence from its creation hook, as game code does; optionally switches itself off right after.
class StartsOnCreate : public Runner {
 public:
  enum class Then { Nothing, DisableItself, DeactivateObject };
  explicit StartsOnCreate(Then then) : _then(then) {}
  SequenceHandle handle;
  void OnCreate() override {
    // The start comes before the switch-off, so the first note is already made when the component
    // or its object goes inactive.
    handle = StartSequence(WaitNextFrame());
    if (_then == Then::DisableItself) SetEnabled(false);
    if (_then == Then::DeactivateObject) GetSceneObject().SetActive(false);
  }

 private:
  Then _then;
};

struct SequenceTest : ::testing::Test {
  World world;
  // Members are initialised in order of declaration: the object needs the world, and the runner
  // needs the object.
  SceneObject& object = world.ActiveScene().CreateObject("runner");
  Runner& runner = object.AddComponent<Runner>();
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.RunFrame(dt);
  }
  std::size_t Running() { return world.Get<SequenceScheduler>().RunningCount(); }
};

TEST_F(SequenceTest, SecondsLandOnTheFrameWhereTheTimeHasPassed) {
  struct Case {
    float seconds;
    float frame;
    std::string expected;
  };
  // Started before frame 1; frame n ends at n * dt of game time.
  const Case cases[] = {
      {0.5f, 0.02f, "after@25"}, {0.0f, 0.02f, "after@1"}, {0.1f, 0.05f, "after@2"}, {0.03f, 0.02f, "after@2"}};
  // A wait ends on the first frame whose total time reaches it: at 0.02 s a frame, 0.03 s is not
  // reached by frame 1 (0.02) but is by frame 2 (0.04). Zero seconds still waits for frame 1.
  for (const Case& c : cases) {
    World w;
    Runner& r = w.ActiveScene().CreateObject("r").AddComponent<Runner>();
    r.StartSequence(r.WaitSeconds(c.seconds));
    for (int i = 0; i < 40; ++i) w.RunFrame(c.frame);
    ASSERT_EQ(r.log.size(), 2u) << c.seconds;
    EXPECT_EQ(r.log[0], "start@0");
    EXPECT_EQ(r.log[1], c.expected) << c.seconds << " s at " << c.frame;
  }
}

TEST_F(SequenceTest, WaitsAskedForInAFrameLastWhatTheySay) {
  // Asked for in frame 1's hooks: 0.1 s later at 0.02 s a frame is frame 6.
  class AsksInFrame : public Runner {
   public:
    void OnFrame() override {
      if (GetWorld().GetTime().FrameCount() != 1) return;
      StartSequence(WaitSeconds(0.1f));
      CallAfter(0.1f, &Runner::Later);
    }
  };
  World w;
  AsksInFrame& r = w.ActiveScene().CreateObject("r").AddComponent<AsksInFrame>();
  for (int i = 0; i < 10; ++i) w.RunFrame(0.02f);
  // Both are due in frame 6, and the sequence resumes ahead of the delayed call.
  EXPECT_EQ(r.log, (std::vector<std::string>{"start@1", "after@6", "later@6"}));
}

TEST_F(SequenceTest, NextFrameEndOfFrameAndPhysicsWaits) {
  // Uses up frame 1 and its physics step, so that the waits begin between frames and the next step
  // is number 2.
  Frames(1);
  runner.StartSequence(runner.WaitNextFrame());
  runner.StartSequence(runner.WaitEndOfFrame());
  runner.StartSequence(runner.WaitPhysics());
  Frames(1, 0.04f);  // physics steps 2 and 3 run in this frame
  Frames(1, 0.02f);
  // Within frame 2 the physics waits resume first, then the next-frame wait, then the end-of-frame
  // wait, although the sequences were started in another order.
  EXPECT_EQ(runner.log,
            (std::vector<std::string>{"start@1", "step2", "step3", "next@2", "eof@2", "next@3"}));
}

TEST_F(SequenceTest, StoppedSequencesAreNeverResumed) {
  int ticks = 0;
  SequenceHandle h = runner.StartSequence(runner.Forever(&ticks));
  EXPECT_TRUE(h);
  Frames(3);
  // One tick from the start and one from each of the three frames.
  EXPECT_EQ(ticks, 4);
  runner.StopSequence(h);
  EXPECT_FALSE(h);
  Frames(3);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(SequenceTest, StopAllDeactivationAndDestructionStopSequences) {
  for (const char* how : {"stop all", "disable component", "deactivate parent", "destroy"}) {
    World w;
    SceneObject& parent = w.ActiveScene().CreateObject("parent");
    SceneObject& o = w.ActiveScene().CreateObject("o", &parent);
    Runner& r = o.AddComponent<Runner>();
    int ticks = 0, other = 0;
    r.StartSequence(r.Forever(&ticks));
    r.StartSequence(r.Forever(&other));
    w.RunFrame(0.02f);
    const std::string h = how;
    if (h == "stop all") r.StopAllSequences();
    if (h == "disable component") r.SetEnabled(false);
    if (h == "deactivate parent") parent.SetActive(false);
    if (h == "destroy") w.Destroy(o);
    // Taken after the stopping call, so the difference below counts just the ticks of later
    // frames.
    const int before = ticks;
    for (int i = 0; i < 3; ++i) w.RunFrame(0.02f);
    // Destruction happens at the end of the frame, so that frame still ticks.
    EXPECT_LE(ticks - before, h == "destroy" ? 1 : 0) << how;
    EXPECT_EQ(w.Get<SequenceScheduler>().RunningCount(), 0u) << how;
    if (h == "disable component" || h == "deactivate parent") {
      // Re-enabling does not bring a stopped sequence back.
      r.SetEnabled(true);
      parent.SetActive(true);
      w.RunFrame(0.02f);
      EXPECT_EQ(ticks, before) << how;
    }
  }
}

TEST_F(SequenceTest, StoppingItselfEndsAtTheNextWaitAndErrorsEndTheSequenceOnly) {
  SequenceHandle self;
  self = runner.StartSequence(runner.StopsItself(&self));
  runner.StartSequence(runner.Throws());
  Frames(3);
  // A stop from inside does not unwind the coroutine: the note after StopSequence is still made,
  // and the next wait is where it ends. The exception ends its own sequence without escaping from
  // RunFrame.
  EXPECT_EQ(runner.log, (std::vector<std::string>{"still running until the next wait@1"}));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(SequenceTest, InactiveComponentCannotStartASequence) {
  runner.SetEnabled(false);
  int ticks = 0;
  // Not even the code before the first wait may run, hence zero ticks: calling Forever makes the
  // coroutine but leaves its body unstarted.
  EXPECT_FALSE(runner.StartSequence(runner.Forever(&ticks)));
  EXPECT_EQ(ticks, 0);
}

TEST_F(SequenceTest, SequenceStartedInCreationRunsOnlyWhileItsComponentIsLive) {
  using Then = StartsOnCreate::Then;
  struct Case {
    const char* name;
    bool componentEnabled;
    Then then;
    std::vector<std::string> expected;
  };
  // Born during frame 1 by its parent's activation; the code before the first wait runs in the call.
  const Case cases[] = {
      {"active", true, Then::Nothing, {"start@1", "next@2", "next@3"}},
      {"disabled component", false, Then::Nothing, {}},
      {"disables itself", true, Then::DisableItself, {"start@1"}},
      {"deactivates its object", true, Then::DeactivateObject, {"start@1"}},
  };
  for (const Case& c : cases) {
    World w;
    SceneObject& parent = w.ActiveScene().CreateObject("parent");
    // An inactive parent holds back the creation hook, so the component can be disabled before
    // creation, and creation falls after frame 1.
    parent.SetActive(false);
    SceneObject& o = w.ActiveScene().CreateObject("o", &parent);
    StartsOnCreate& r = o.AddComponent<StartsOnCreate>(c.then);
    r.SetEnabled(c.componentEnabled);
    w.RunFrame(0.02f);
    parent.SetActive(true);
    for (int i = 0; i < 3; ++i) w.RunFrame(0.02f);
    EXPECT_EQ(r.log, c.expected) << c.name;
    // The handle tests true even though its sequence has finished or was stopped with its
    // component: it tells that a start was accepted, not that something still runs. It stays empty
    // for the component that was disabled from the outset.
    EXPECT_EQ(static_cast<bool>(r.handle), !c.expected.empty()) << c.name;
    EXPECT_EQ(w.Get<SequenceScheduler>().RunningCount(), 0u) << c.name;
  }
}

TEST_F(SequenceTest, DelayedCallsFireOnceAndDieWithTheComponent) {
  runner.CallAfter(0.1f, &Runner::Later);
  // 0.1 s is five frames; the other five would show a second firing.
  Frames(10);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"later@5"}));

  SceneObject& o = world.ActiveScene().CreateObject("doomed");
  Runner& doomed = o.AddComponent<Runner>();
  int calls = 0;
  doomed.CallAfter(0.1f, [&calls] { ++calls; });
  // Destroyed before the call comes due five frames later; the ten frames below go well past that
  // point.
  world.Destroy(o);
  Frames(10);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Engine
