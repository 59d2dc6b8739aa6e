#include "app/interface/frame_rate_choice.h"

#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "game/core/player_preferences.h"

namespace Tolvane::App {

int FrameRateChoice::Current(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  const auto* preferences = project ? project->TryResolve<CoreLogic::PlayerPreferences>() : nullptr;
  return preferences ? preferences->FrameRate.Value() : CoreLogic::PlayerPreferences::HIGH_FRAME_RATE;
}

bool FrameRateChoice::TooSoon(double sinceLastMs, int framesPerSecond) {
  if (framesPerSecond <= 0) return false;
  // A quarter of a period of slack absorbs the jitter of the display's own timing.
  const double periodMs = 1000.0 / framesPerSecond;
  return sinceLastMs < periodMs * 0.75;
}

}  // namespace Tolvane::App
