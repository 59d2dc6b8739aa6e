#pragma once
// Frame times and draw calls over a run: percentiles for --stats and the overlay.
#include <cstdint>
#include <string>
#include <vector>

namespace Tolvane::App {

struct FrameSummary {
  std::uint64_t frames = 0;
  double medianMs = 0.0;
  double p99Ms = 0.0;
  double maxMs = 0.0;
  double meanDrawCalls = 0.0;
  int maxDrawCalls = 0;
};

class FrameStats {
 public:
  // Keeps the last `capacity` frames (a long session does not grow without bound).
  explicit FrameStats(std::size_t capacity = 1 << 16);

  void Record(double frameMs, int drawCalls);
  // Over all kept frames; `recent` limits it to that many latest frames (0: all).
  FrameSummary Summarise(std::size_t recent = 0) const;
  std::string Report() const;
  std::uint64_t TotalFrames() const { return _total; }

 private:
  std::size_t _capacity;
  std::vector<double> _frameMs;
  std::vector<int> _drawCalls;
  std::size_t _next = 0;
  std::uint64_t _total = 0;
  mutable std::vector<double> _scratch;
};

}  // namespace Tolvane::App
