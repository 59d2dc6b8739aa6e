#pragma once
// Starts and stops SDL for the front end: video and events at start (the controller and haptic
// subsystems are slow to start and unused), audio when sound is first needed, and the TrueType
// renderer for text.
#include <optional>
#include <string>

struct SDL_Window;

namespace Tolvane::App {

class SdlPlatform {
 public:
  // Throws std::runtime_error with SDL's reason when video cannot start.
  SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform();

  // Opens audio the first time it is asked; later calls return the first answer. Opening it at
  // start-up would cost every run its start and, on some desktops, a long wait at exit, though
  // nothing plays. Audio is optional: without a sound device (a CI runner) this is false, after
  // one warning, and the game runs silent.
  bool OpenAudio();
  bool AudioOpen() const { return _audio.value_or(false); }

  // "x11", "wayland", "offscreen", ...
  std::string VideoDriver() const;
  // The driver named in SDL_VIDEODRIVER (or its hint); empty when SDL was left to choose.
  static std::string RequestedVideoDriver();
  // False for the drivers whose windows nobody sees.
  static bool DriverShowsWindows(const std::string& driver);
  // Whether the window can be seen, or was meant not to be: SDL falls back to its offscreen
  // driver when there is no display at all (a terminal over SSH), and nobody looks at that.
  static bool WindowCanBeSeen(const std::string& requestedDriver, const std::string& driverInUse) {
    return !requestedDriver.empty() || DriverShowsWindows(driverInUse);
  }
  bool WindowCanBeSeen() const { return WindowCanBeSeen(RequestedVideoDriver(), VideoDriver()); }
  // Hertz of the display the window is on; 0 when the display does not say.
  static int RefreshRate(SDL_Window* window);

 private:
  std::optional<bool> _audio;  // empty until first asked
};

}  // namespace Tolvane::App
