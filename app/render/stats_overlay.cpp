/*
 * Keeps a summary of recent frames as formatted text and paints it on a translucent panel: Update
 * rewrites the buffer at a limited rate, and Draw shows whatever it last held.
 */
#include "app/render/stats_overlay.h"

#include <algorithm>
#include <cstdio>

namespace Tolvane::App {

void StatsOverlay::Update(const FrameStats& stats, double now) {
  // The negative starting time lets the first visible call through at once; after a refresh at
  // 10.0, a call at 10.2 keeps the old text.
  if (!_visible || (now - _lastUpdate < 0.25 && _lastUpdate >= 0.0)) return;
  _lastUpdate = now;
  const FrameSummary s = stats.Summarise(120);
  const double fps = s.medianMs > 0.0 ? 1000.0 / s.medianMs : 0.0;
  std::snprintf(_text.data(), _text.size(), "%.0f fps\nframe %.2f ms  p99 %.2f ms\ndraw calls %.0f", fps,
                s.medianMs, s.p99Ms, s.meanDrawCalls);
}

void StatsOverlay::Draw(UiBatch& batch, TextPainter& text, SpriteLibrary& sprites,
                        PixelSize screen) const {
  if (!_visible) return;
  // Sized from the screen's shorter side so it reads the same on a phone and a monitor.
  const float unit = static_cast<float>(std::min(screen.width, screen.height)) / 540.0f;
  // At 1920x1080 unit is 2, so the panel spans y 912 to 1064, 16 pixels below the top.
  const PixelRect panel{8.0f * unit, static_cast<float>(screen.height) - 84.0f * unit, 250.0f * unit,
                        76.0f * unit};
  batch.AddSprite(panel, *sprites.Find("rounded_small"), {0.0f, 0.0f, 0.0f, 0.6f}, 0.5f * unit);
  TextStyle style;
  style.size = 16.0f * unit;
  style.horizontal = HorizontalAlign::Left;
  style.vertical = VerticalAlign::Middle;
  style.wrap = false;
  const PixelRect inner{panel.x + 10.0f * unit, panel.y, panel.width - 20.0f * unit, panel.height};
  text.Draw(batch, _text.data(), inner, style);
}

}  // namespace Tolvane::App
