/*
 * Keeps recent frame times and draw calls in two parallel ring buffers that share one write
 * position. Record fills them and then overwrites the oldest entry; Summarise walks back from the
 * newest and works on a scratch copy, so the rings keep their order. Report formats the summary of
 * all kept frames.
 */
#include "app/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tolvane::App {

FrameStats::FrameStats(std::size_t capacity) : _capacity(std::max<std::size_t>(capacity, 1)) {
  // Reserved, not filled: the memory is only touched as frames arrive, and never reallocated.
  _frameMs.reserve(_capacity);
  _drawCalls.reserve(_capacity);
  _scratch.reserve(_capacity);
}

void FrameStats::Record(double frameMs, int drawCalls) {
  if (_frameMs.size() < _capacity) {
    _frameMs.push_back(frameMs);
    _drawCalls.push_back(drawCalls);
  } else {
    _frameMs[_next] = frameMs;
    _drawCalls[_next] = drawCalls;
  }
  // While the rings fill, this equals their size; it wraps to 0 just as they become full, so the
  // first overwrite hits the oldest frame.
  _next = (_next + 1) % _capacity;
  ++_total;
}

FrameSummary FrameStats::Summarise(std::size_t recent) const {
  FrameSummary summary;
  std::size_t kept = _frameMs.size();
  if (recent > 0) kept = std::min(kept, recent);
  summary.frames = kept;
  if (kept == 0) return summary;
  _scratch.clear();
  double drawCallSum = 0.0;
  for (std::size_t i = 0; i < kept; ++i) {
    // Newest first: with capacity 4 and _next 1, the slots are 0, 3, 2, 1. Adding the capacity
    // keeps the unsigned subtraction from wrapping.
    const std::size_t slot = (_next + _capacity - 1 - i) % _capacity;
    _scratch.push_back(_frameMs[slot]);
    drawCallSum += _drawCalls[slot];
    summary.maxDrawCalls = std::max(summary.maxDrawCalls, _drawCalls[slot]);
  }
  // Nearest rank: the smallest value with at least p of the frames at or below it.
  auto percentile = [&](double p) {
    // For 10 frames, p 0.5 gives rank 5, index 4; p 0.99 gives rank 10, index 9, the slowest
    // frame.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(kept)));
    const std::size_t index = std::clamp<std::size_t>(rank, 1, kept) - 1;
    std::nth_element(_scratch.begin(), _scratch.begin() + static_cast<std::ptrdiff_t>(index), _scratch.end());
    return _scratch[index];
  };
  summary.medianMs = percentile(0.5);
  summary.p99Ms = percentile(0.99);
  summary.maxMs = *std::max_element(_scratch.begin(), _scratch.end());
  summary.meanDrawCalls = drawCallSum / static_cast<double>(kept);
  return summary;
}

std::string FrameStats::Report() const {
  const FrameSummary s = Summarise();
  char text[256];
  std::snprintf(
      text, sizeof text,
      "frames %llu: frame time median %.3f ms, p99 %.3f ms, max %.3f ms; draw calls mean %.1f, max %d",
      static_cast<unsigned long long>(s.frames), s.medianMs, s.p99Ms, s.maxMs, s.meanDrawCalls,
      s.maxDrawCalls);
  return text;
}

}  // namespace Tolvane::App
