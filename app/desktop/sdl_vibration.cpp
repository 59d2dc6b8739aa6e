/*
 * Turns a strength and a length into one rumble call on a device that stays open between pulses.
 * Each pulse starts the subsystems if need be, drops an unplugged gamepad, searches when nothing
 * is held, then plays. At most one of the two handles is set, since haptic devices are tried only
 * when no gamepad was found.
 */
#include "app/desktop/sdl_vibration.h"

#include <algorithm>
#include <cmath>

namespace Tolvane::App {

SdlVibration::~SdlVibration() {
  Close();
  if (_haptics) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlVibration::Close() {
  if (_controller) SDL_GameControllerClose(_controller);
  if (_haptic) SDL_HapticClose(_haptic);
  _controller = nullptr;
  _haptic = nullptr;
}

void SdlVibration::StartSubsystems() {
  // Set even if both starts fail, so a failed start is not repeated at every pulse.
  _started = true;
  _controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  _haptics = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
}

void SdlVibration::ForgetUnplugged() {
  if (_controller && !SDL_GameControllerGetAttached(_controller)) Close();
}

void SdlVibration::FindDevice() {
  if (_controllers) {
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_GameController* controller = SDL_GameControllerOpen(i);
      if (controller && SDL_GameControllerHasRumble(controller)) {
        _controller = controller;
      } else if (controller) {
        SDL_GameControllerClose(controller);
      }
    }
  }
  if (_controller || !_haptics) return;
  for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      _haptic = haptic;
    } else if (haptic) {
      SDL_HapticClose(haptic);
    }
  }
}

void SdlVibration::Pulse(float strength, int milliseconds) {
  if (!_started) StartSubsystems();
  ForgetUnplugged();
  // Looked for again at each pulse while there is none: a gamepad may be plugged in mid-game.
  if (!HasDevice()) FindDevice();
  // std::clamp lets NaN through, so anything not finite becomes 0 first; infinity therefore gives
  // no rumble, not full rumble.
  const float level = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.0f;
  // A negative length would wrap to a huge unsigned one.
  const auto duration = static_cast<Uint32>(std::max(milliseconds, 0));
  if (_controller) {
    // Scales to the motor's 16-bit range: 0.5 gives 32767.5, rounded to 32768.
    const auto motor = static_cast<Uint16>(std::lround(level * 0xFFFF));
    SDL_GameControllerRumble(_controller, motor, motor, duration);
  } else if (_haptic) {
    SDL_HapticRumblePlay(_haptic, level, duration);
  }
}

}  // namespace Tolvane::App
