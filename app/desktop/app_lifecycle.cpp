/*
 * Turns SDL events into changes of a set of pause reasons, one bit each, and a quit flag. Handle
 * picks the reason; Set updates the bits and reports only a flip between no reason and some.
 */
#include "app/desktop/app_lifecycle.h"

#include <SDL.h>

namespace Tolvane::App {

LifecycleChange AppLifecycle::Set(std::uint8_t reason, bool on) {
  const bool wasPaused = Paused();
  // Losing focus and then minimising gives 1, then 3; only the first reports a pause. Focus back
  // leaves 2, so the game stays paused.
  _reasons =
      on ? static_cast<std::uint8_t>(_reasons | reason) : static_cast<std::uint8_t>(_reasons & ~reason);
  LifecycleChange change;
  if (Paused() != wasPaused) change.paused = Paused();
  return change;
}

LifecycleChange AppLifecycle::Handle(const SDL_Event& event) {
  auto quit = [this] {
    LifecycleChange change;
    change.quit = !_quit;
    _quit = true;
    return change;
  };
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return quit();
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // The second of these two events finds the bit set and reports nothing.
      return Set(Background, true);
    case SDL_APP_WILLENTERFOREGROUND:
      return {};
    case SDL_APP_DIDENTERFOREGROUND:
      return Set(Background, false);
    case SDL_WINDOWEVENT:
      // A window id of 0 takes the events of every window.
      if (_windowId != 0 && event.window.windowID != _windowId) return {};
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return quit();
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return Set(FocusLost, true);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return Set(FocusLost, false);
        case SDL_WINDOWEVENT_MINIMIZED:
          return Set(Minimised, true);
        case SDL_WINDOWEVENT_HIDDEN:
          return Set(Hidden, true);
        case SDL_WINDOWEVENT_SHOWN:
          return Set(Hidden, false);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: {
          // Restoring brings the window back into view; focus follows with its own event.
          LifecycleChange change = Set(Minimised, false);
          // With both bits set only this second call lifts the pause: 6, then 4, then 0.
          const LifecycleChange shown = Set(Hidden, false);
          if (shown.paused) change.paused = shown.paused;
          return change;
        }
        default:
          return {};
      }
    default:
      return {};
  }
}

}  // namespace Tolvane::App
