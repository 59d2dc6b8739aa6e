#include "app/desktop/frame_worker.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace Tolvane::App {
namespace {

TEST(FrameWorker, RunsTheJobOncePerStartOnItsOwnThreadAndPassesOnWhatItThrew) {
  int runs = 0;
  bool fail = false;
  std::thread::id ranOn;
  FrameWorker worker([&] {
    ranOn = std::this_thread::get_id();
    ++runs;
    if (fail) throw std::runtime_error("atlas full");
  });
  worker.Wait();  // nothing started: returns at once
  EXPECT_EQ(runs, 0);
  for (int frame = 1; frame <= 3; ++frame) {
    worker.Start();
    worker.Wait();
    EXPECT_EQ(runs, frame);
  }
  EXPECT_NE(ranOn, std::this_thread::get_id());

  fail = true;
  worker.Start();
  EXPECT_THROW(worker.Wait(), std::runtime_error);
  fail = false;
  worker.Start();
  EXPECT_NO_THROW(worker.Wait());  // the error was handed over once, and the worker goes on
  EXPECT_EQ(runs, 5);
}

}  // namespace
}  // namespace Tolvane::App
