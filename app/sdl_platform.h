#pragma once
// Starts and stops SDL for the front end: video, events and audio only (the controller and haptic
// subsystems are slow to start and unused), and the TrueType renderer for text.
#include <string>

namespace Tolvane::App {

class SdlPlatform {
 public:
  // Throws std::runtime_error with SDL's reason when video cannot start. Audio is optional: a
  // machine without a sound device (a CI runner) still runs, with a warning.
  SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform();

  bool HasAudio() const { return _audio; }
  // "x11", "wayland", "offscreen", ...
  std::string VideoDriver() const;

 private:
  bool _audio = false;
};

}  // namespace Tolvane::App
