// The caret in a shaped line, where runs of both directions may sit side by side.
#include <algorithm>
#include <limits>

#include "app/render/text_shaper.h"

namespace Tolvane::App {

namespace {

// The screen span of one cluster (a letter with its marks, or a ligature).
struct ClusterSpan {
  std::size_t begin = 0;  // bytes
  std::size_t end = 0;
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
  bool rightToLeft = false;
};

// The cluster that holds byte `at`, with where the next cluster starts.
ClusterSpan SpanHolding(const ShapedLine& line, std::size_t at, std::size_t textSize) {
  ClusterSpan span;
  bool found = false;
  for (const ShapedGlyph& g : line.glyphs) {
    if (g.cluster <= at && (!found || g.cluster > span.begin)) {
      span.begin = g.cluster;
      found = true;
    }
  }
  span.end = textSize;
  float pen = 0.0f;
  for (const ShapedGlyph& g : line.glyphs) {
    if (g.cluster > span.begin) span.end = std::min(span.end, g.cluster);
    if (g.cluster == span.begin) {
      span.left = std::min(span.left, pen);
      span.right = std::max(span.right, pen + g.advance);
      span.rightToLeft = g.rightToLeft;
    }
    pen += g.advance;
  }
  return span;
}

}  // namespace

float CaretX(const ShapedLine& line, std::size_t byteOffset, std::size_t textSize) {
  if (line.glyphs.empty()) return line.rightToLeft ? line.width : 0.0f;
  byteOffset = std::min(byteOffset, textSize);
  if (byteOffset == 0) {
    const ClusterSpan first = SpanHolding(line, 0, textSize);
    return first.rightToLeft ? first.right : first.left;
  }
  const ClusterSpan span = SpanHolding(line, byteOffset - 1, textSize);
  // Inside a ligature the caret goes its share of the way across it.
  const float share = span.end > span.begin
                          ? static_cast<float>(byteOffset - span.begin) / static_cast<float>(span.end - span.begin)
                          : 1.0f;
  const float across = (span.right - span.left) * std::clamp(share, 0.0f, 1.0f);
  return span.rightToLeft ? span.right - across : span.left + across;
}

}  // namespace Tolvane::App
