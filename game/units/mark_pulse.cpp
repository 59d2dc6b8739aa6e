/*
 * Each frame scales the rim colour captured at creation by a factor of game time. It starts from
 * that captured colour, never from the last frame's, so the dimming doesn't add up.
 */
#include "game/units/mark_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "game/core/player_preferences.h"

namespace Tolvane::Units {

float MarkPulse::Lightness(double seconds, bool soft) {
  const double period = soft ? SOFT_PERIOD : PERIOD;
  const float dimmest = soft ? SOFT_DIMMEST : DIMMEST;
  // A cosine, so the pulse eases at both ends instead of blinking.
  const double phase = std::fmod(seconds, period) / period;
  // At 0.7 s of the usual 1.4 s period the phase is 0.5, the cosine -1 and the depth 1, giving
  // 0.55.
  const float depth = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase));
  return 1.0f - (1.0f - dimmest) * depth;
}

void MarkPulse::Inject(Engine::Injector& in) { in.OptionalField(_preferences); }

void MarkPulse::OnCreate() {
  if (_content.rim) _full = _content.rim->GetColor();
}

void MarkPulse::OnFrame() {
  if (!_content.rim) return;
  const bool soft = _preferences && _preferences->ReducedFlashes.Value();
  const float k = Lightness(GetWorld().GetTime().GameTime(), soft);
  _content.rim->SetColor({_full.r * k, _full.g * k, _full.b * k, _full.a});
}

}  // namespace Tolvane::Units
