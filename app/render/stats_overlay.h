#pragma once
// The on-screen frame statistics (F3): recent frame times and draw calls in the top left corner.
#include <array>

#include "app/render/frame_stats.h"
#include "app/interface/pixel_size.h"
#include "app/render/sprite_library.h"
#include "app/render/text_painter.h"
#include "app/render/ui_batch.h"

namespace Tolvane::App {

class StatsOverlay {
 public:
  void Toggle() { _visible = !_visible; }
  bool Visible() const { return _visible; }
  // Refreshes the figures a few times a second (every frame would be unreadable).
  void Update(const FrameStats& stats, double now);
  void Draw(UiBatch& batch, TextPainter& text, SpriteLibrary& sprites, PixelSize screen) const;

 private:
  bool _visible = false;
  double _lastUpdate = -1.0;
  std::array<char, 128> _text{};
};

}  // namespace Tolvane::App
