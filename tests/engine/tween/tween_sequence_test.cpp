/*
 * Plays TweenSequence chains in a World at a fixed frame time and checks the order and frame of
 * their callbacks. Steps are appended end to end or joined to the step before, and the sequence
 * then advances with world.RunFrame. Callbacks made by Note leave "what@frame" in `log`, so an
 * expected list fixes both order and time. Loops, the two ways to kill, ownership of the tweens,
 * and the death of a target or owner are covered the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace Engine {
namespace {

// The frame numbers expected below depend on this value: 0.1 s is five frames.
constexpr float Frame = 0.02f;

struct TweenSequenceTest : ::testing::Test {
  World world;
  std::vector<std::string> log;
  SceneObject& box = world.ActiveScene().CreateObject("box");
  Transform& t = box.GetTransform();

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.RunFrame(Frame);
  }
  // Records `what` with the frame it happened in.
  std::function<void()> Note(std::string what) {
    // `what` is copied into the callback, which runs long after this call has returned.
    return [this, what] { log.push_back(what + "@" + std::to_string(world.GetTime().FrameCount())); };
  }
};

TEST_F(TweenSequenceTest, StepsRunInOrderWithIntervalsCallbacksAndJoins) {
  TweenSequence seq = Tween::NewSequence(world)
                          .Append(Tween::MoveBy(t, {1, 0, 0}, 0.1f).OnComplete(Note("move")))  // 0 .. 0.1 s
                          .AppendInterval(0.2f)                                                // .. 0.3 s
                          .AppendCallback(Note("call"))                                        // at 0.3 s
                          .Append(Tween::MoveTo(t, {0, 5, 0}, 0.2f).OnComplete(Note("moveTo")))  // 0.3 .. 0.5 s
                          .Join(Tween::ScaleTo(t, 2.0f, 0.1f).OnComplete(Note("scale")))       // 0.3 .. 0.4 s
                          .AppendCallback(Note("last"))                                        // at 0.5 s
                          .OnComplete(Note("done"));
  // At 0.3 s the first move and the interval are over and the callback has fired, but the next
  // move has had no time to go anywhere yet.
  Run(15);
  EXPECT_LT(Vector3::Distance(t.Position(), {1, 0, 0}), 1e-5f);  // the move to (0, 5, 0) starts from here
  EXPECT_TRUE(seq.IsActive());
  Run(15);
  // Three entries share frame 25: the move's own completion comes first, then the callback placed
  // after it, then the completion of the sequence.
  EXPECT_EQ(log, (std::vector<std::string>{"move@5", "call@15", "scale@20", "moveTo@25", "last@25", "done@25"}));
  EXPECT_EQ(t.Position(), (Vector3{0, 5, 0}));
  EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, AStepKeepsItsOwnDelayAndLoops) {
  Tween::NewSequence(world)
      .Append(Tween::MoveBy(t, {1, 0, 0}, 0.1f).SetDelay(0.1f).SetLoops(2, LoopType::Incremental))
      .AppendCallback(Note("after"));
  // The delay counts once, not once per loop: 0.1 + 2 * 0.1 = 0.3 s, which is frame 15. Waiting
  // again before the second loop would give 0.4 s and frame 20.
  Run(14);
  EXPECT_TRUE(log.empty());
  Run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"after@15"}));
  // The second incremental loop carries on from x = 1 and adds another 1.
  EXPECT_NEAR(t.Position().x, 2.0f, 1e-5f);
}

TEST_F(TweenSequenceTest, LoopsPlayTheStepsAgainAndCompleteOnce) {
  int calls = 0;
  int completions = 0;
  Tween::NewSequence(world)
      .Append(Tween::MoveBy(t, {0, 1, 0}, 0.1f))
      .AppendCallback([&] { ++calls; })
      .Append(Tween::MoveBy(t, {0, -1, 0}, 0.1f))
      .SetLoops(3)
      .OnComplete([&] { ++completions; });
  // A loop takes 0.2 s or ten frames, so its callback falls on frames 5 and 15, and both are
  // behind us here.
  Run(15);  // halfway through the second loop, at the top
  EXPECT_NEAR(t.Position().y, 1.0f, 1e-5f);
  EXPECT_EQ(calls, 2);
  // Stops at frame 29, one short of the end of the third loop.
  Run(14);
  EXPECT_EQ(completions, 0);
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(t.Position().y, 0.0f, 1e-5f);
  Run(20);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(calls, 3);
}

TEST_F(TweenSequenceTest, KillWithCompletionFinishesEveryRemainingStepInOrder) {
  struct Case {
    const char* name;
    int loops;
    int framesFirst;
    std::vector<std::string> expected;
    float endX;
  };
  // In the first case, 13 frames finish loop one and put loop two three frames into `a`. The kill
  // then runs a, b and the call at frame 13 and stops there, since an endless sequence has no last
  // loop; two loops of two 0.5 moves leave x at 2. The finite case finishes loop one and plays the
  // whole of loop two to reach the same x.
  const std::vector<Case> cases = {
      {"endless: to the end of this loop", -1, 13,
       {"a@5", "b@10", "call@10", "a@13", "b@13", "call@13", "done@13"}, 2},
      {"finite: through the last loop", 2, 3, {"a@3", "b@3", "call@3", "a@3", "b@3", "call@3", "done@3"}, 2},
      {"before it starts", 1, 0, {"a@0", "b@0", "call@0", "done@0"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Transform& x = w.ActiveScene().CreateObject("x").GetTransform();
    log.clear();
    auto note = [&](std::string what) {
      return [&, what] { log.push_back(what + "@" + std::to_string(w.GetTime().FrameCount())); };
    };
    // One loop: a (frames 1-5), b (6-10), then the call.
    TweenSequence seq = Tween::NewSequence(w)
                            .Append(Tween::MoveBy(x, {0.5f, 0, 0}, 0.1f).OnComplete(note("a")))
                            .Append(Tween::MoveBy(x, {0.5f, 0, 0}, 0.1f).OnComplete(note("b")))
                            .AppendCallback(note("call"))
                            .SetLoops(c.loops)
                            .OnComplete(note("done"));
    for (int i = 0; i < c.framesFirst; ++i) w.RunFrame(Frame);
    seq.Kill(true);
    EXPECT_EQ(log, c.expected);
    EXPECT_NEAR(x.Position().x, c.endX, 1e-5f);
    EXPECT_FALSE(seq.IsActive());
    // The sequence has ended, so a second kill and further frames must add nothing to the log.
    seq.Kill(true);
    for (int i = 0; i < 20; ++i) w.RunFrame(Frame);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(TweenSequenceTest, KillWithoutCompletionStopsEverything) {
  TweenSequence seq = Tween::NewSequence(world)
                          .Append(Tween::MoveBy(t, {1, 0, 0}, 0.2f).OnComplete(Note("a")))
                          .AppendCallback(Note("call"))
                          .OnComplete(Note("done"));
  // Half of the move's ten frames, so there is a partial position to hold and no completion yet.
  Run(5);
  const Vector3 where = t.Position();
  seq.Kill();
  Run(30);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(t.Position(), where);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, KillingFromInsideItsOwnCallback) {
  // Declared before it is assigned because the callback captures the variable by reference and
  // reads it during a later frame, when it holds the sequence.
  TweenSequence stop;
  stop = Tween::NewSequence(world)
             .AppendCallback([&] { stop.Kill(); })
             .AppendCallback(Note("stop: never"))
             .OnComplete(Note("stop: never done"));
  TweenSequence finish;
  finish = Tween::NewSequence(world)
               .Append(Tween::MoveBy(t, {1, 0, 0}, 0.1f))
               .AppendCallback([&] {
                 log.push_back("finishing");
                 // Finishes the remaining steps within frame 5, including the move that would have
                 // taken another second. This callback is not called again, so "finishing" appears
                 // once.
                 finish.Kill(true);
               })
               .Append(Tween::MoveBy(t, {0, 1, 0}, 1.0f).OnComplete(Note("rest")))
               .AppendCallback(Note("last"))
               .OnComplete(Note("done"));
  Run(10);
  EXPECT_EQ(log, (std::vector<std::string>{"finishing", "rest@5", "last@5", "done@5"}));
  EXPECT_LT(Vector3::Distance(t.Position(), {1, 1, 0}), 1e-5f);
}

TEST_F(TweenSequenceTest, ItsTweensBelongToIt) {
  TweenHandle step = Tween::MoveBy(t, {1, 0, 0}, 0.2f);
  TweenSequence seq = Tween::NewSequence(world).Append(step);
  Run(2);
  step.Kill();  // controlled through the sequence only
  EXPECT_TRUE(step.IsActive());
  // Two frames plus these eight make up the full 0.2 s, so the ignored Kill did not disturb the
  // step.
  Run(8);
  EXPECT_NEAR(t.Position().x, 1.0f, 1e-5f);
  EXPECT_FALSE(step.IsActive());
  EXPECT_FALSE(seq.IsActive());

  // Steps are fixed once the sequence plays; a tween in one sequence cannot join another.
  TweenHandle late = Tween::MoveBy(t, {0, 1, 0}, 0.1f);
  TweenSequence a = Tween::NewSequence(world).Append(late);
  // The second Append of `late` is turned down, which leaves `b` with a callback and no length: it
  // fires on the next frame, 11, and not 0.1 s later.
  TweenSequence b = Tween::NewSequence(world).Append(late).AppendCallback(Note("b"));
  Run(1);
  a.AppendCallback(Note("too late"));
  // Takes `a` past its end, so a callback accepted late would have shown up in the log.
  Run(10);
  EXPECT_EQ(log, (std::vector<std::string>{"b@11"}));
  EXPECT_NEAR(t.Position().y, 1.0f, 1e-5f);  // played once, by `a`
}

TEST_F(TweenSequenceTest, ASequenceDiesSilentlyWithATargetOrItsOwner) {
  SceneObject& other = world.ActiveScene().CreateObject("other");
  SceneObject& owner = world.ActiveScene().CreateObject("owner");
  TweenSequence withTarget = Tween::NewSequence(world)
                                 .Append(Tween::MoveBy(t, {1, 0, 0}, 0.1f))
                                 .AppendCallback(Note("target: call"))
                                 .Append(Tween::MoveBy(other.GetTransform(), {1, 0, 0}, 0.5f))
                                 .OnComplete(Note("target: done"));
  TweenSequence withOwner = Tween::NewSequence(owner)
                                .AppendInterval(0.5f)
                                .AppendCallback(Note("owner: call"))
                                .OnComplete(Note("owner: done"));
  // By frame 7 the first move and its callback are over and the move of `other` is under way; the
  // owner's interval would last until frame 25.
  Run(7);
  world.Destroy(other);
  world.Destroy(owner);
  // Destroyed objects go at the end of a frame, so one has to run before the handles report the
  // death.
  Run(1);
  EXPECT_FALSE(withTarget.IsActive());
  EXPECT_FALSE(withOwner.IsActive());
  withTarget.Kill(true);
  withOwner.Kill(true);
  Run(40);
  EXPECT_EQ(log, (std::vector<std::string>{"target: call@5"}));
  EXPECT_EQ(world.Get<TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, EmptyAndInstantSequences) {
  int completions = 0;
  Tween::NewSequence(world).OnComplete([&] { ++completions; });
  int ticks = 0;
  TweenSequence endless = Tween::NewSequence(world).AppendCallback([&] { ++ticks; }).SetLoops(-1);
  Run(1);
  // A sequence without steps still completes, on its first frame.
  EXPECT_EQ(completions, 1);
  Run(4);
  EXPECT_EQ(ticks, 5);  // a loop with no length plays once a frame
  endless.Kill();
  Run(2);
  EXPECT_EQ(ticks, 5);
}

}  // namespace
}  // namespace Engine
