#pragma once
// Holds the windowed loop to the display's refresh rate when the swap does not wait for the
// display (vsync off or refused, a virtual display, the offscreen driver). Without it a still
// scene is drawn thousands of times a second and keeps every core busy for nothing.
//
// Frames are scheduled one period apart, so an idle loop runs at the refresh rate on average.
// A frame that is late, or early by less than a small tolerance, starts at once and the
// schedule restarts from it: a slow frame brings no burst of catch-up frames, and a swap that
// does wait for the display (whose true rate may differ a little from the one reported) is
// never held back on top of it.
#include <chrono>
#include <optional>

namespace Tolvane::App {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int DefaultRate = 60;

  // At or below zero the display did not say its rate, and DefaultRate is used.
  explicit FramePacer(int framesPerSecond = DefaultRate);

  int FramesPerSecond() const { return _framesPerSecond; }
  // Holds to at most `framesPerSecond` (the player's choice), never above the display's own rate;
  // zero or less lifts the limit.
  void LimitTo(int framesPerSecond);
  Clock::duration Period() const { return _period; }

  // When the frame about to start may start, asked at `now`; the caller sleeps until then.
  Clock::time_point NextFrameStart(Clock::time_point now);
  // Sleeps until the next frame may start.
  void WaitForNextFrame();

 private:
  int _displayRate;
  int _framesPerSecond;
  int _limit = 0;
  Clock::duration _period;
  std::optional<Clock::time_point> _due;
};

}  // namespace Tolvane::App
