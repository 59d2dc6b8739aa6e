// The cap on the windowed loop when the swap does not wait for the display.
#include "app/desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tolvane::App {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

TEST(FramePacer, SchedulesFramesOnePeriodApartWithoutBurstsAfterSlowOnes) {
  // Microseconds at which each frame asks to start, and when it may.
  struct Ask {
    long long at;
    long long start;
  };
  const long long period = 16'666;  // 60 Hz
  const std::vector<Ask> asks = {
      {0, 0},                      // the first frame starts at once
      {1'000, period},             // an idle frame waits out the period
      {period + 900, 2 * period},  // measured from the schedule, not from when it woke
      {2 * period + 1'200, 3 * period},
      {4 * period + 5'000, 4 * period + 5'000},  // late: at once, and no catch-up after it
      {4 * period + 6'000, 5 * period + 5'000},
      {6 * period + 5'000 - 100, 6 * period + 5'000 - 100},  // a hair early counts as on time
  };
  FramePacer pacer(60);
  const Clock::time_point zero{};
  for (const Ask& ask : asks) {
    const double start =
        std::chrono::duration<double>(pacer.NextFrameStart(zero + microseconds(ask.at)) - zero).count();
    EXPECT_NEAR(start * 1e6, static_cast<double>(ask.start), 2.0) << "asked at " << ask.at;
  }
}

TEST(FramePacer, AnUnknownRateIsTakenAsSixtyHertz) {
  for (int rate : {0, -1}) EXPECT_EQ(FramePacer(rate).FramesPerSecond(), 60);
  EXPECT_EQ(FramePacer(144).FramesPerSecond(), 144);
  EXPECT_EQ(std::chrono::duration_cast<microseconds>(FramePacer(50).Period()).count(), 20'000);
}

}  // namespace
}  // namespace Tolvane::App
