#include "app/web/web_vibration.h"

#include <emscripten/emscripten.h>

namespace Tolvane::App::Web {

namespace {

// A phone's motor has one strength: a weaker pulse is a shorter one.
EM_JS(void, tolvane_vibrate, (int milliseconds), {
  if (typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});

}  // namespace

void WebVibration::Pulse(float strength, int milliseconds) {
  if (!(strength > 0.0f) || milliseconds <= 0) return;
  const float scaled = static_cast<float>(milliseconds) * (strength < 1.0f ? strength : 1.0f);
  tolvane_vibrate(scaled < 1.0f ? 1 : static_cast<int>(scaled));
}

}  // namespace Tolvane::App::Web
