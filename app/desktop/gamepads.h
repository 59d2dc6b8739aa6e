#pragma once
// The game controllers plugged in, opened so that their buttons and sticks send events (the input
// translator reads those). Starting SDL's controller support takes long enough to be felt, so it
// is started once the first frame is on screen rather than with the window.
#include <SDL.h>

#include <vector>

namespace Tolvane::App {

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Starts controller support; the controllers already plugged in arrive as added events. Once
  // only; a failure is reported and leaves the game to the keyboard and the touch screen.
  void Start();
  bool Started() const { return _started; }
  // Opens a controller plugged in and closes one pulled out.
  void Handle(const SDL_Event& event);
  std::size_t Count() const { return _open.size(); }

 private:
  bool _started = false;
  bool _tried = false;
  std::vector<SDL_GameController*> _open;
};

}  // namespace Tolvane::App
