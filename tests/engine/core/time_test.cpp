/*
 * Drives a World by hand through RunFrame with chosen frame lengths and checks what its clock
 * shows to component hooks, sequences and delayed calls. One test compares a log of time stamps
 * written from inside the hooks and between frames. The other counts steps and frames while the
 * game time is held and after it is let go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"

namespace Engine {
namespace {

// Notes "hook=game time/frame end time" in milliseconds from every hook it gets.
class Clock : public Component {
 public:
  std::vector<std::string> log;
  void OnFirstFrame() override { Note("first"); }
  void OnPhysicsStep() override { Note("step"); }
  void OnFrame() override {
    Note("frame");
    // Started anew each frame, so every frame logs one "end" after its "frame" entry.
    StartSequence(AtEndOfFrame());
  }
  void Note(const std::string& hook) {
    const Time& time = GetWorld().GetTime();
    log.push_back(hook + "=" + Millis(time.GameTime()) + "/" + Millis(time.FrameEndTime()));
  }
  // The cast truncates, so half a millisecond is added first: 0.02f is slightly below 0.02 and
  // would otherwise print as 19.
  static std::string Millis(double seconds) { return std::to_string(static_cast<int>(seconds * 1000.0 + 0.5)); }

 private:
  Sequence AtEndOfFrame() {
    co_await Wait::EndOfFrame();
    Note("end");
  }
};

TEST(TimeTest, GameTimeIsTheStartOfTheFrameThroughoutItsHooks) {
  World world;
  Clock& clock = world.ActiveScene().CreateObject("clock").AddComponent<Clock>();
  world.RunFrame(0.02f);
  clock.Note("between");
  world.RunFrame(0.05f);
  clock.Note("after");
  // The 50 ms frame fits two 20 ms steps, and both report the frame's start, 20, rather than a
  // time of their own. Between frames the two times agree.
  EXPECT_EQ(clock.log, (std::vector<std::string>{"first=0/20", "step=0/20", "frame=0/20", "end=0/20",
                                                 "between=20/20", "step=20/70", "step=20/70", "frame=20/70",
                                                 "end=20/70", "after=70/70"}));
}

// A held clock: frames still run their frame hooks, but no physics step, wait or delayed call
// moves on, and the game time stands; let go, everything goes on from where it stood.
TEST(TimeTest, AHeldClockStandsStillAndGoesOnWhereItStood) {
  struct Waiter : Component {
    int steps = 0;
    int frames = 0;
    bool waited = false;
    bool called = false;
    void OnFirstFrame() override {
      StartSequence(WaitABit());
      CallAfter(0.05f, [this] { called = true; });
    }
    void OnPhysicsStep() override { ++steps; }
    void OnFrame() override { ++frames; }
    Sequence WaitABit() {
      co_await Wait::Seconds(0.05f);
      waited = true;
    }
  };
  World world;
  Waiter& waiter = world.ActiveScene().CreateObject("waiter").AddComponent<Waiter>();
  world.RunFrame(0.02f);
  const int stepsBefore = waiter.steps;
  world.HoldGameTime(true);
  for (int i = 0; i < 10; ++i) world.RunFrame(0.02f);
  EXPECT_EQ(waiter.steps, stepsBefore);
  EXPECT_EQ(waiter.frames, 11) << "frame hooks still run (the interface stays live)";
  EXPECT_FLOAT_EQ(static_cast<float>(world.GetTime().GameTime()), 0.02f);
  EXPECT_FALSE(waiter.waited);
  EXPECT_FALSE(waiter.called);
  world.HoldGameTime(false);
  world.RunFrame(0.02f);
  world.RunFrame(0.02f);
  EXPECT_FALSE(waiter.waited) << "the time held does not count";
  // The wait began at 0 and ends at 0.05 s. The released frames start at 0.02, 0.04 and 0.06, so
  // only this third one is past it.
  world.RunFrame(0.02f);
  EXPECT_TRUE(waiter.waited);
  EXPECT_TRUE(waiter.called);
  EXPECT_EQ(waiter.steps, stepsBefore + 3);
}

}  // namespace
}  // namespace Engine
