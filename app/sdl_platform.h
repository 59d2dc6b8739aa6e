#pragma once
// Starts and stops SDL for the front end: video and events, audio when first asked for (the
// controller and haptic subsystems are slow to start and unused), and the TrueType renderer for
// text. Audio waits because starting it loads the sound libraries and, with ALSA, a device
// watcher that SDL_Quit waits up to a tenth of a second for: a cost for every start, with nothing
// to play yet.
#include <string>

namespace Tolvane::App {

class SdlPlatform {
 public:
  // Throws std::runtime_error with SDL's reason when video cannot start.
  SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform();

  // Starts audio the first time; false (with a warning, once) on a machine without a sound
  // device (a CI runner), which still runs.
  bool StartAudio();
  bool HasAudio() const { return _audio; }
  // "x11", "wayland", "offscreen", ...
  std::string VideoDriver() const;

 private:
  bool _audio = false;
  bool _audioTried = false;
};

}  // namespace Tolvane::App
