/*
 * Shows a percentage as a slider fraction and a rounded label: 64.6 gives 0.646 and "65%".
 */
#include "game/ui/victory_screen_progress_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Tolvane::UI {

void VictoryScreenProgressBar::SetValue(float percent) {
  // NaN and infinity leave the last display standing; finite values outside 0..100 are clamped.
  if (!std::isfinite(percent)) return;
  const float shown = std::clamp(percent, 0.0f, 100.0f);
  if (_content.slider) _content.slider->SetValue(shown / 100.0f);
  if (_content.text) _content.text->SetText(std::to_string(std::lround(shown)) + "%");
}

float VictoryScreenProgressBar::Value() const { return _content.slider ? _content.slider->Value() : 0.0f; }

}  // namespace Tolvane::UI
