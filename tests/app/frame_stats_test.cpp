#include "app/render/frame_stats.h"

#include <gtest/gtest.h>

namespace Tolvane::App {
namespace {

// Before and after the kept frames wrap around: the summary covers the latest frames only.
TEST(FrameStats, SummarisesTheLatestKeptFrames) {
  FrameStats stats(4);
  EXPECT_EQ(stats.Summarise().frames, 0u);
  stats.Record(10.0, 1);
  stats.Record(30.0, 3);
  FrameSummary s = stats.Summarise();
  EXPECT_EQ(s.frames, 2u);
  EXPECT_DOUBLE_EQ(s.medianMs, 10.0);
  EXPECT_DOUBLE_EQ(s.maxMs, 30.0);
  EXPECT_DOUBLE_EQ(s.meanDrawCalls, 2.0);

  for (int i = 1; i <= 6; ++i) stats.Record(100.0 * i, i * 10);  // 8 frames into 4 places
  s = stats.Summarise();
  EXPECT_EQ(s.frames, 4u);
  EXPECT_EQ(stats.TotalFrames(), 8u);
  EXPECT_DOUBLE_EQ(s.maxMs, 600.0);
  EXPECT_DOUBLE_EQ(s.medianMs, 400.0);  // of 300, 400, 500, 600
  EXPECT_EQ(s.maxDrawCalls, 60);
  EXPECT_DOUBLE_EQ(s.meanDrawCalls, 45.0);

  const FrameSummary recent = stats.Summarise(2);
  EXPECT_EQ(recent.frames, 2u);
  EXPECT_DOUBLE_EQ(recent.medianMs, 500.0);
  EXPECT_DOUBLE_EQ(recent.maxMs, 600.0);
}

}  // namespace
}  // namespace Tolvane::App
