/*
 * Sets the start of each frame one period after the last: WaitForNextFrame asks NextFrameStart for
 * a time and sleeps until it, and _due carries the schedule from one call to the next.
 */
#include "app/desktop/frame_pacer.h"

#include <thread>

namespace Tolvane::App {

namespace {

FramePacer::Clock::duration PeriodOf(int framesPerSecond) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(
      std::chrono::duration<double>(1.0 / framesPerSecond));
}

}  // namespace

FramePacer::FramePacer(int framesPerSecond)
    : _displayRate(framesPerSecond > 0 ? framesPerSecond : DefaultRate),
      _framesPerSecond(_displayRate),
      _period(PeriodOf(_framesPerSecond)) {}

void FramePacer::LimitTo(int framesPerSecond) {
  if (framesPerSecond == _limit) return;
  _limit = framesPerSecond;
  _framesPerSecond = _limit > 0 && _limit < _displayRate ? _limit : _displayRate;
  _period = PeriodOf(_framesPerSecond);
  // The old due time was reckoned with the old period; without it the next frame starts at once.
  _due.reset();
}

FramePacer::Clock::time_point FramePacer::NextFrameStart(Clock::time_point now) {
  // A fiftieth of a frame covers a refresh rate rounded to whole hertz.
  const Clock::duration tolerance = _period / 50;
  // At 60 frames a second the tolerance is about 0.33 ms, so a frame 0.2 ms early starts now.
  const Clock::time_point start = _due && now + tolerance < *_due ? *_due : now;
  _due = start + _period;
  return start;
}

void FramePacer::WaitForNextFrame() {
  const Clock::time_point start = NextFrameStart(Clock::now());
  if (start > Clock::now()) std::this_thread::sleep_until(start);
}

}  // namespace Tolvane::App
