/*
 * Checks which time the hooks of a frame see. Clock logs the game time and the frame's end time
 * from each hook, and from a sequence that OnFrame starts and that resumes at the end of the
 * frame.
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
    StartSequence(AtEndOfFrame());
  }
  void Note(const std::string& hook) {
    const Time& time = GetWorld().GetTime();
    log.push_back(hook + "=" + Millis(time.GameTime()) + "/" + Millis(time.FrameEndTime()));
  }
  // Adding 0.5 rounds to the nearest millisecond: 0.02f is slightly under 0.02 and would otherwise
  // be cut to 19.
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
  // This frame spans 20 to 70 ms. Both of its physics steps read 20, because game time moves on
  // only once the frame is over.
  world.RunFrame(0.05f);
  clock.Note("after");
  EXPECT_EQ(clock.log, (std::vector<std::string>{"first=0/20", "step=0/20", "frame=0/20", "end=0/20",
                                                 "between=20/20", "step=20/70", "step=20/70", "frame=20/70",
                                                 "end=20/70", "after=70/70"}));
}

}  // namespace
}  // namespace Engine
