/*
 * Runs single tweens in a World with a fixed frame time and compares transforms, callback values
 * and completion counts with values worked out by hand. Creating a tween returns a handle whose
 * setters chain; world.RunFrame then runs the frame hooks first and the tween system after them.
 * The tests go from timing and additive motion to loops, kills, calls made from inside callbacks,
 * and handles that outlive their tween, target or world. Completions are counted, not just
 * flagged, so that a second one would be noticed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace Engine {
namespace {

// Times are chosen against this: 0.5 s is 25 frames and 0.1 s is five.
constexpr float Frame = 0.02f;

// How far apart two orientations are, as the larger distance between the axes they turn
// forward and up to (about 0.017 per degree; steady near zero, unlike an angle from a dot product).
float Distance(Quaternion a, Quaternion b) {
  // Two axes are needed because a turn about the forward axis leaves forward where it was; the up
  // axis shows that turn.
  return std::max(Vector3::Distance(a * Vector3::Forward(), b * Vector3::Forward()),
                  Vector3::Distance(a * Vector3::Up(), b * Vector3::Up()));
}

struct TweenTest : ::testing::Test {
  World world;
  SceneObject& Spawn(const std::string& name = "box", SceneObject* parent = nullptr) {
    return world.ActiveScene().CreateObject(name, parent);
  }
  void Run(int frames, float dt = Frame) {
    for (int i = 0; i < frames; ++i) world.RunFrame(dt);
  }
  TweenSystem& Tweens() { return world.Get<TweenSystem>(); }
};

// Moves its object along x every frame, as gameplay code would while a tween runs.
class Drifter : public Component {
 public:
  Vector3 velocity{1, 0, 0};
  Vector3 spin;
  void OnFrame() override {
    GetTransform().Translate(velocity * Frame, Space::World);
    if (spin != Vector3::Zero()) GetTransform().Rotate(spin * Frame);
  }
};

// Starts a tween from its frame hook on a chosen frame (before the tween system runs).
class Starter : public Component {
 public:
  // Frame hooks see counts from 1, so the default 0 matches no frame and the empty `start` is not
  // called.
  std::uint64_t onFrame = 0;
  std::function<void()> start;
  void OnFrame() override {
    if (GetWorld().GetTime().FrameCount() == onFrame) start();
  }
};

// ---------------------------------------------------------------- kinds and timing

TEST_F(TweenTest, EachKindLandsExactlyOnItsEndOnTheFrameItsTimeIsUp) {
  struct Case {
    const char* name;
    // `seen` is for the Float case, which has no transform to measure: its callback stores the
    // latest value there and `distanceToEnd` reads it back. The other cases ignore it.
    std::function<TweenHandle(Transform&, float& seen)> start;
    std::function<float(Transform&, float seen)> distanceToEnd;
  };
  const Vector3 target{3, -2, 7};
  const std::vector<Case> cases = {
      {"MoveTo", [&](Transform& t, float&) { return Tween::MoveTo(t, target, 0.5f); },
       [&](Transform& t, float) { return Vector3::Distance(t.Position(), target); }},
      {"LocalMoveTo", [&](Transform& t, float&) { return Tween::LocalMoveTo(t, target, 0.5f); },
       [&](Transform& t, float) { return Vector3::Distance(t.LocalPosition(), target); }},
      {"MoveBy", [&](Transform& t, float&) { return Tween::MoveBy(t, {0, 4, 0}, 0.5f); },
       [&](Transform& t, float) { return Vector3::Distance(t.Position(), {1, 6, 3}); }},
      {"RotateBy", [&](Transform& t, float&) { return Tween::RotateBy(t, {0, 90, 0}, 0.5f); },
       [&](Transform& t, float) { return Distance(t.LocalRotation(), Quaternion::Euler(0, 90, 0)); }},
      {"RotateTo", [&](Transform& t, float&) { return Tween::RotateTo(t, {30, 200, 10}, 0.5f); },
       [&](Transform& t, float) { return Distance(t.LocalRotation(), Quaternion::Euler(30, 200, 10)); }},
      {"ScaleTo", [&](Transform& t, float&) { return Tween::ScaleTo(t, {2, 3, 4}, 0.5f); },
       [&](Transform& t, float) { return Vector3::Distance(t.LocalScale(), {2, 3, 4}); }},
      {"ScaleToUniform", [&](Transform& t, float&) { return Tween::ScaleTo(t, 0.25f, 0.5f); },
       [&](Transform& t, float) { return Vector3::Distance(t.LocalScale(), Vector3::One() * 0.25f); }},
      {"Float", [&](Transform&, float& seen) { return Tween::Float(world, 5, -1, 0.5f, [&seen](float v) { seen = v; }); },
       [&](Transform&, float seen) { return std::fabs(seen - -1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Spawn(c.name);
    Transform& t = o.GetTransform();
    // A start away from the origin tells relative from absolute moves: MoveBy (0, 4, 0) must end
    // at (1, 6, 3), while MoveTo must end at `target` itself.
    t.SetPosition({1, 2, 3});
    float seen = 0.0f;
    int completions = 0;
    TweenHandle h = c.start(t, seen).OnComplete([&] { ++completions; });
    Run(24);
    // One frame early the default curve has 0.04 * 0.04 = 0.0016 of the way left. For the uniform
    // scale, whose way from 1 to 0.25 is about 1.3 long over three axes, that is about 0.0021,
    // still above the threshold.
    EXPECT_GT(c.distanceToEnd(t, seen), 1e-3f) << "ends early";
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h.IsActive());
    Run(1);  // frame 25: 0.5 s have passed
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    const float atEnd = c.distanceToEnd(t, seen);
    EXPECT_LT(atEnd, 1e-4f);
    Run(10);
    EXPECT_EQ(completions, 1);
    // Compared exactly with the distance at the end: a finished tween must not write to its target
    // again, not even a nearly equal value.
    EXPECT_EQ(c.distanceToEnd(t, seen), atEnd) << "moved after the end";
    world.Destroy(o);
    Run(1);
  }
}

TEST_F(TweenTest, AbsoluteTweensLandOnTheirTargetBitForBit) {
  Transform& t = Spawn().GetTransform();
  t.SetPosition({0.1f, 0.2f, 0.3f});
  // Start plus difference may miss the end by a rounding step, so the exact comparisons below hold
  // only if the last frame gives the target value itself, whatever the curve.
  Tween::MoveTo(t, {0.7f, -1.3f, 9.9f}, 0.5f).SetEase(Ease::OutBounce);
  Tween::ScaleTo(t, {0.3f, 0.6f, 0.9f}, 0.5f).SetEase(Ease::InOutSine);
  float seen = 0.0f;
  Tween::Float(world, 0.1f, 0.7f, 0.5f, [&](float v) { seen = v; });
  Run(25);
  EXPECT_EQ(t.Position(), (Vector3{0.7f, -1.3f, 9.9f}));
  EXPECT_EQ(t.LocalScale(), (Vector3{0.3f, 0.6f, 0.9f}));
  EXPECT_EQ(seen, 0.7f);
}

TEST_F(TweenTest, MoveToStartsFromWherePositionIsAndFollowsItsCurve) {
  Transform& t = Spawn().GetTransform();
  t.SetPosition({0, 0, 0});
  Tween::MoveTo(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  t.SetPosition({2, 0, 0});  // moved before the tween's first frame: that is where it starts
  Run(25);
  // Half of the way from 2 to 10 is 6; a start taken when the tween was created would give 5.
  EXPECT_NEAR(t.Position().x, 6.0f, 1e-4f);
  Transform& u = Spawn("quad").GetTransform();
  Tween::MoveTo(u, {0, 8, 0}, 1.0f);  // the default curve
  Run(25);
  // 0.75 is what OutQuad gives at half time, so this also pins the default curve.
  EXPECT_NEAR(u.Position().y, 8.0f * 0.75f, 1e-4f);
}

TEST_F(TweenTest, MoveToWorksInWorldSpaceUnderAParent) {
  SceneObject& parent = Spawn("parent");
  // With the parent moved, turned and scaled, the child's local and world positions differ, so
  // writing the target as a local position would miss it.
  parent.GetTransform().SetPosition({5, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  Transform& child = Spawn("child", &parent).GetTransform();
  Tween::MoveTo(child, {1, 2, 3}, 0.1f);
  Tween::MoveBy(parent.GetTransform(), {0, 0, 0}, 0.1f);  // a no-op on the parent, for company
  Run(5);
  EXPECT_LT(Vector3::Distance(child.Position(), {1, 2, 3}), 1e-4f);
}

TEST_F(TweenTest, ATweenFirstAdvancesTheFrameAfterItIsCreated) {
  // Before any frame, from a frame hook (which runs before the tween system) and from a completion
  // callback (during the tween pass): each moves first in the following frame.
  Transform& a = Spawn("a").GetTransform();
  Tween::MoveBy(a, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);

  SceneObject& bObject = Spawn("b");
  Transform& b = bObject.GetTransform();
  auto& starter = bObject.AddComponent<Starter>();
  starter.onFrame = 3;
  starter.start = [&] { Tween::MoveBy(b, {1, 0, 0}, 1.0f).SetEase(Ease::Linear); };

  Transform& c = Spawn("c").GetTransform();
  std::uint64_t chainedAt = 0;
  // A Float with an empty callback serves as a timer: 0.04 s ends on frame 2, and the move it
  // chains must show its first step on frame 3.
  Tween::Float(world, 0, 1, 0.04f, {}).OnComplete([&] {
    chainedAt = world.GetTime().FrameCount();
    Tween::MoveBy(c, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  });

  std::vector<float> ax, bx, cx;
  for (int i = 0; i < 5; ++i) {
    world.RunFrame(Frame);
    ax.push_back(a.Position().x);
    bx.push_back(b.Position().x);
    cx.push_back(c.Position().x);
  }
  EXPECT_EQ(chainedAt, 2u);
  // The three rows are the same ramp of 0.02 a frame, shifted. `a` exists before frame 1 and moves
  // in it, `b` is created in frame 3 and moves in frame 4, and `c` is created in frame 2 and moves
  // in frame 3.
  const std::vector<float> expectA = {0.02f, 0.04f, 0.06f, 0.08f, 0.1f};
  const std::vector<float> expectB = {0, 0, 0, 0.02f, 0.04f};
  const std::vector<float> expectC = {0, 0, 0.02f, 0.04f, 0.06f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(ax[i], expectA[i], 1e-5f) << "frame " << i + 1;
    EXPECT_NEAR(bx[i], expectB[i], 1e-5f) << "frame " << i + 1;
    EXPECT_NEAR(cx[i], expectC[i], 1e-5f) << "frame " << i + 1;
  }
}

TEST_F(TweenTest, DelayAndZeroDuration) {
  struct Case {
    float delay;
    float duration;
    int endFrame;  // first frame at the end value
  };
  // The end frame is the first whose total time reaches delay plus duration: 0.03 + 0.02 = 0.05 s
  // is not reached by frame 2 (0.04) but is by frame 3 (0.06). With both at zero the tween still
  // takes one frame.
  const Case cases[] = {{0.1f, 0.5f, 30}, {0.0f, 0.0f, 1}, {0.06f, 0.0f, 3}, {0.03f, 0.02f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " duration " << c.duration);
    Transform& t = Spawn().GetTransform();
    int completions = 0;
    int frame = 0;
    int completedOn = 0;
    Tween::MoveTo(t, {1, 0, 0}, c.duration).SetDelay(c.delay).SetEase(Ease::Linear).OnComplete([&] {
      ++completions;
      completedOn = frame;
    });
    // The counter lives outside the loop so that the completion callback can record it. Three
    // extra frames would show a second completion or a late movement.
    for (frame = 1; frame <= c.endFrame + 3; ++frame) {
      world.RunFrame(Frame);
      // The small margin absorbs rounding in `frame * Frame`, so the frame that lands right on the
      // end of the delay still counts as part of it.
      if (frame < c.endFrame && frame * Frame <= c.delay + 1e-6f) {
        EXPECT_EQ(t.Position().x, 0.0f) << "moved during the delay, frame " << frame;
      }
      if (frame < c.endFrame) {
        EXPECT_LT(t.Position().x, 1.0f) << "frame " << frame;
      }
    }
    EXPECT_EQ(t.Position().x, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOn, c.endFrame);
  }
}

TEST_F(TweenTest, LongFramesCarryTheirTimeAcrossTheEnd) {
  // Uneven frame times: the tween ends on the frame that takes its time past the duration.
  Transform& t = Spawn().GetTransform();
  int completions = 0;
  Tween::MoveTo(t, {0, 0, 4}, 0.5f).OnComplete([&] { ++completions; });
  world.RunFrame(0.3f);
  EXPECT_GT(t.Position().z, 0.0f);
  EXPECT_LT(t.Position().z, 4.0f);
  // The total is now 0.6 s against a duration of 0.5 s; the surplus must not carry the object
  // beyond 4.
  world.RunFrame(0.3f);
  EXPECT_EQ(t.Position().z, 4.0f);
  EXPECT_EQ(completions, 1);
}

// ---------------------------------------------------------------- additive tweens

TEST_F(TweenTest, MoveByCombinesWithOtherMotionAndOtherTweens) {
  SceneObject& o = Spawn();
  o.AddComponent<Drifter>();  // 1 unit/s along x, in the frame hooks
  Transform& t = o.GetTransform();
  Tween::MoveBy(t, {0, 2, 0}, 0.5f);
  Tween::MoveBy(t, {0, 1, 1}, 0.25f).SetEase(Ease::InCubic);
  Tween::MoveBy(t, {0, 0, -3}, 0.5f).SetEase(Ease::OutBack);
  // The contributions add up per axis: x is the drifter's 25 * 0.02 = 0.5, y is 2 + 1 = 3, and z
  // is 1 - 3 = -2. This works only if a MoveBy adds its change of each frame to the current
  // position; writing positions from a stored start would wipe out the others.
  Run(25);
  EXPECT_NEAR(t.Position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(t.Position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(t.Position().z, -2.0f, 1e-4f);
  // The tweens are over, so x goes on with the drifter alone while y stays.
  Run(25);
  EXPECT_NEAR(t.Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(t.Position().y, 3.0f, 1e-4f);
}

TEST_F(TweenTest, RotateByCountsFullTurnsAndPassesEveryAngle) {
  Transform& t = Spawn().GetTransform();
  const Quaternion start = Quaternion::Euler(10, 20, 30);
  t.SetLocalRotation(start);
  // Two full turns end in the orientation they began with, so the end pose alone cannot tell 720
  // degrees from none. The angles between frames are summed instead: 720 over 50 frames is 14.4 a
  // frame, far enough below 180 for the angle between two orientations to be the angle really
  // turned.
  Tween::RotateBy(t, {0, 720, 0}, 1.0f).SetEase(Ease::Linear);
  float turned = 0.0f;
  float largestStep = 0.0f;
  Quaternion previous = t.LocalRotation();
  for (int frame = 1; frame <= 50; ++frame) {
    world.RunFrame(Frame);
    const float step = Quaternion::Angle(previous, t.LocalRotation());
    turned += step;
    largestStep = std::max(largestStep, step);
    previous = t.LocalRotation();
    if (frame == 5 || frame == 30) {
      // 72 degrees (and 432 = 360 + 72) about the object's own up axis.
      EXPECT_LT(Distance(t.LocalRotation(), start * Quaternion::Euler(0, 72, 0)), 1e-3f) << "frame " << frame;
    }
  }
  EXPECT_NEAR(turned, 720.0f, 0.1f);
  EXPECT_NEAR(largestStep, 14.4f, 0.01f);  // steady: no frame skips round
  EXPECT_LT(Distance(t.LocalRotation(), start), 1e-3f);
}

TEST_F(TweenTest, RotateByIsAboutLocalAxesAndCombinesWithOtherRotation) {
  SceneObject& o = Spawn();
  Transform& t = o.GetTransform();
  t.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  Tween::RotateBy(t, {30, 0, 0}, 0.5f);  // pitch about its own right axis
  Run(25);
  // The start stands on the left, so the pitch is about the object's own axis; with the factors
  // swapped it would be about the parent's.
  EXPECT_LT(Distance(t.LocalRotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(30, 0, 0)), 1e-3f);

  // Another rotation going on at the same time adds to the tween's.
  Transform& u = Spawn("spinner").GetTransform();
  auto& drifter = u.GetSceneObject().AddComponent<Drifter>();
  drifter.velocity = Vector3::Zero();
  drifter.spin = {0, 100, 0};  // degrees per second about local y
  Tween::RotateBy(u, {0, 360 + 45, 0}, 0.5f).SetEase(Ease::InOutQuad);
  // In 0.5 s the drifter adds 100 * 0.5 = 50 degrees to the tween's 405. The full turn drops out
  // of the final pose, which leaves 45 + 50 = 95.
  Run(25);
  EXPECT_LT(Distance(u.LocalRotation(), Quaternion::Euler(0, 45 + 50, 0)), 1e-3f);
}

// ---------------------------------------------------------------- loops

TEST_F(TweenTest, LoopsEndWhereTheirTypeSaysAndCompleteOnceAtTheVeryEnd) {
  struct Case {
    const char* name;
    bool additive;
    int loops;
    LoopType type;
    float endX;
  };
  // Each loop covers 2 along x. Restart ends at 2 however many loops there are, yoyo ends at 0
  // after an even count and at 2 after an odd one, and incremental adds up to 3 * 2 = 6. Starting
  // at 0, the absolute and relative forms must agree.
  const Case cases[] = {
      {"restart", false, 3, LoopType::Restart, 2},     {"yoyo even", false, 2, LoopType::Yoyo, 0},
      {"yoyo odd", false, 3, LoopType::Yoyo, 2},       {"incremental", false, 3, LoopType::Incremental, 6},
      {"by restart", true, 3, LoopType::Restart, 2},   {"by yoyo", true, 2, LoopType::Yoyo, 0},
      {"by incremental", true, 3, LoopType::Incremental, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Spawn(c.name).GetTransform();
    int completions = 0;
    TweenHandle h = c.additive ? Tween::MoveBy(t, {2, 0, 0}, 0.2f) : Tween::MoveTo(t, {2, 0, 0}, 0.2f);
    h.SetLoops(c.loops, c.type).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // A loop is ten frames, so this stops one frame before the last loop ends; the end of an
    // earlier loop must not count as a completion.
    Run(10 * c.loops - 1);
    EXPECT_EQ(completions, 0);
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(t.Position().x, c.endX, 1e-4f);
    Run(20);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(t.Position().x, c.endX, 1e-4f);
  }
}

TEST_F(TweenTest, RestartAndYoyoLoopsRetraceTheirPath) {
  Transform& a = Spawn("restart").GetTransform();
  Transform& b = Spawn("yoyo").GetTransform();
  Tween::MoveTo(a, {1, 0, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(-1);
  Tween::MoveTo(b, {1, 0, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Run(13);  // 0.26 s: 0.06 s into the second loop
  // 0.06 of 0.2 s is 0.3 of a loop: the restarted tween is at 0.3 again, and the yoyo, now on its
  // way back, is at 1 - 0.3 = 0.7.
  EXPECT_NEAR(a.Position().x, 0.3f, 1e-4f);
  EXPECT_NEAR(b.Position().x, 0.7f, 1e-4f);
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledThenEndsItsCurrentLoop) {
  Transform& t = Spawn().GetTransform();
  int completions = 0;
  TweenHandle h = Tween::MoveBy(t, {1, 0, 0}, 0.2f)
                      .SetLoops(-1, LoopType::Incremental)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++completions; });
  Run(1005);  // 100.5 loops
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(h.IsActive());
  // The tolerance is wider than elsewhere because a thousand small additions collect rounding
  // errors.
  EXPECT_NEAR(t.Position().x, 100.5f, 1e-2f);
  // An endless tween has no last loop to jump to, so completion ends the one in progress: from
  // 100.5 to 101.
  h.Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(t.Position().x, 101.0f, 1e-2f);
  EXPECT_FALSE(h.IsActive());
  Run(10);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(t.Position().x, 101.0f, 1e-2f);
}

TEST_F(TweenTest, EndlessZeroDurationTweenPlaysOneLoopAFrame) {
  Transform& t = Spawn().GetTransform();
  Tween::MoveBy(t, {1, 0, 0}, 0.0f).SetLoops(-1, LoopType::Incremental);
  // Each frame plays one loop of no length and adds 1; the call returns even though endlessly many
  // such loops would fit into a frame.
  Run(4);
  EXPECT_NEAR(t.Position().x, 4.0f, 1e-5f);
}

// ---------------------------------------------------------------- kill

TEST_F(TweenTest, KillWithoutCompletionStaysPut) {
  Transform& t = Spawn().GetTransform();
  int completions = 0;
  TweenHandle h = Tween::MoveTo(t, {1, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
  // Ten of 25 frames, so the object is on its way and has neither its start nor its end position.
  Run(10);
  const Vector3 where = t.Position();
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  Run(30);
  EXPECT_EQ(t.Position(), where);
  EXPECT_EQ(completions, 0);
  h.Kill(true);  // too late: it is gone
  EXPECT_EQ(t.Position(), where);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndOnce) {
  struct Case {
    const char* name;
    int framesFirst;
    int loops;
    LoopType type;
    float delay;
    float endX;
  };
  // Completion skips a delay that is still running and goes to the end of the last loop, not of
  // the current one: four incremental loops give 4, and two yoyo loops give 0, back at the start.
  const Case cases[] = {
      {"midway", 10, 1, LoopType::Restart, 0, 1},         {"before its first frame", 0, 1, LoopType::Restart, 0, 1},
      {"during its delay", 3, 1, LoopType::Restart, 1, 1}, {"loops: the last loop's end", 3, 4, LoopType::Incremental, 0, 4},
      {"yoyo: the last loop's end", 3, 2, LoopType::Yoyo, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Spawn(c.name).GetTransform();
    int completions = 0;
    TweenHandle h = Tween::MoveBy(t, {1, 0, 0}, 0.5f)
                        .SetLoops(c.loops, c.type)
                        .SetDelay(c.delay)
                        .OnComplete([&] { ++completions; });
    Run(c.framesFirst);
    h.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(t.Position().x, c.endX, 1e-5f);
    // The handle is dead by now, so neither kind of kill may move the object or complete the tween
    // again.
    h.Kill(true);
    h.Kill(false);
    Run(30);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(t.Position().x, c.endX, 1e-5f);
  }
}

TEST_F(TweenTest, KillingFromInsideItsOwnCallbacks) {
  // From its own completion: nothing more happens.
  int completions = 0;
  // The handles are declared ahead of their tweens because the callbacks capture them by reference
  // and use them in later frames, once they are assigned.
  TweenHandle a;
  a = Tween::Float(world, 0, 1, 0.1f, {}).OnComplete([&] {
    ++completions;
    a.Kill(true);
    a.Kill(false);
  });
  // From its update, without completion: it stops there.
  std::vector<float> seenB;
  TweenHandle b;
  b = Tween::Float(world, 0, 1, 0.1f, [&](float v) {
        seenB.push_back(v);
        // The kill takes effect inside the update that asks for it, so the count must stay at two.
        if (seenB.size() == 2) b.Kill();
      }).OnComplete([&] { ADD_FAILURE() << "killed tween completed"; });
  // From its update, with completion: it ends at once, updating to its end value and completing once.
  std::vector<float> seenC;
  int completionsC = 0;
  TweenHandle c;
  c = Tween::Float(world, 0, 1, 0.1f, [&](float v) {
        seenC.push_back(v);
        // Completing calls this same callback again with the end value while the outer call is
        // still running. The size is then 3, so the test for 2 fails and the kill is not repeated.
        if (seenC.size() == 2) c.Kill(true);
      }).OnComplete([&] { ++completionsC; });
  Run(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seenB.size(), 2u);
  // Stops the test on a wrong count, because `back()` on an empty vector is undefined.
  ASSERT_EQ(seenC.size(), 3u);
  EXPECT_EQ(seenC.back(), 1.0f);
  EXPECT_EQ(completionsC, 1);
}

TEST_F(TweenTest, CallbacksMayCreateManyTweensAndKillOthers) {
  // A completion that creates enough tweens to move the storage, and kills a tween that has not
  // yet advanced this frame.
  Transform& t = Spawn().GetTransform();
  Transform& u = Spawn("later").GetTransform();
  // Captured by reference in the completion below and assigned after it, since its tween has to be
  // created second to take its turn second.
  TweenHandle later;
  int created = 0;
  Tween::MoveBy(t, {1, 0, 0}, 0.1f).OnComplete([&] {
    for (int i = 0; i < 500; ++i) {
      Tween::Float(world, 0, 1, 0.1f, [&created](float) { ++created; });
    }
    later.Kill();
  });
  later = Tween::MoveTo(u, {9, 9, 9}, 1.0f);  // advances after `first` in each frame
  // Stops one frame before the 0.1 s move completes, so the position saved next is from the frame
  // before the kill.
  Run(4);
  const Vector3 where = u.Position();
  Run(1);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(u.Position(), where);  // killed before its turn in that frame
  EXPECT_EQ(created, 0);  // the new ones start next frame
  Run(1);
  // Each new tween has been updated once, in frame 6, which also shows that none was lost among so
  // many.
  EXPECT_EQ(created, 500);
  // More than the five frames the new tweens last, so the system must be empty again.
  Run(10);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// ---------------------------------------------------------------- death and stale handles

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
  SceneObject& o = Spawn();
  int completions = 0;
  TweenHandle move = Tween::MoveTo(o.GetTransform(), {1, 1, 1}, 0.5f).OnComplete([&] { ++completions; });
  // Endless, so the death of its target is what ends it here.
  TweenHandle spin = Tween::RotateBy(o.GetTransform(), {0, 90, 0}, 0.5f).SetLoops(-1);
  Run(5);
  world.Destroy(o);
  EXPECT_TRUE(move.IsActive());  // the object goes at the end of the frame
  Run(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(spin.IsActive());
  // Kills and setters on a dead handle must do nothing: a completion here would raise the count,
  // and the setters must not bring the tween back.
  move.Kill(true);
  spin.Kill(true);
  move.SetEase(Ease::Linear).SetLoops(3).OnComplete([] {});
  Run(40);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenLinkedToAnOwnerDiesWithIt) {
  SceneObject& owner = Spawn("owner");
  SceneObject& other = Spawn("other");
  int updates = 0;
  int completions = 0;
  // Given the owner in place of a world, a Float is tied to that object from the start. The move
  // below has a target that survives, so LinkTo is what ties it to the owner.
  TweenHandle a = Tween::Float(owner, 0, 1, 1.0f, [&](float) { ++updates; }).OnComplete([&] { ++completions; });
  TweenHandle b = Tween::MoveBy(other.GetTransform(), {1, 0, 0}, 1.0f).LinkTo(owner);
  Run(3);
  world.Destroy(owner);
  Run(1);
  // Read after the frame that removes the owner, because that frame may still update the tween.
  const int updatesBefore = updates;
  // Longer than the 50 frames the tweens would have needed, so a survivor would have completed.
  Run(60);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, StaleHandlesAreHarmless) {
  TweenHandle empty;
  empty.Kill(true);
  empty.SetEase(Ease::Linear).SetDelay(1).SetLoops(2).OnComplete([] {});
  EXPECT_FALSE(empty.IsActive());

  // A finished tween's slot is reused: its old handle must not reach the new tween.
  Transform& t = Spawn().GetTransform();
  TweenHandle old = Tween::MoveBy(t, {1, 0, 0}, 0.02f);
  // The 0.02 s tween ends on the first of these frames.
  Run(2);
  EXPECT_FALSE(old.IsActive());
  int completions = 0;
  TweenHandle fresh = Tween::MoveBy(t, {0, 1, 0}, 0.5f).OnComplete([&] { ++completions; });
  // Each call would be visible if it reached the new tween: the kill would complete it at once,
  // and the endless loops would keep it from completing within the 25 frames below.
  old.Kill(true);
  old.SetLoops(-1);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  Run(25);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(t.Position().y, 1.0f, 1e-5f);
}

// Uses no fixture, since the world has to be destroyed while the handles are still in scope; a
// fixture's world would live as long as the test.
TEST(TweenWorldTest, HandlesOutliveTheWorld) {
  TweenHandle h;
  TweenSequence s;
  {
    World world;
    Transform& t = world.ActiveScene().CreateObject("box").GetTransform();
    h = Tween::MoveTo(t, {1, 0, 0}, 1.0f);
    s = Tween::NewSequence(world).Append(Tween::MoveBy(t, {0, 1, 0}, 1.0f));
    world.RunFrame(Frame);
  }
  // The world and its tween system are gone, so a handle must be able to tell that without
  // reaching into them.
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(s.IsActive());
  h.Kill(true);
  s.Kill(true);
}

TEST_F(TweenTest, KillAllStopsTheTweensOfOneTransform) {
  Transform& a = Spawn("a").GetTransform();
  Transform& b = Spawn("b").GetTransform();
  int completions = 0;
  Tween::MoveTo(a, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Tween::ScaleTo(a, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  TweenHandle keep = Tween::MoveTo(b, {1, 0, 0}, 1.0f);
  Run(5);
  // Finds both tweens through their transform, with no handle to them, and completes them:
  // position and scale jump to their ends. The tween on `b` is the one left in the count.
  Tween::KillAll(a, true);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(a.Position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(a.LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(keep.IsActive());
  EXPECT_EQ(Tweens().ActiveCount(), 1u);
}

}  // namespace
}  // namespace Engine
