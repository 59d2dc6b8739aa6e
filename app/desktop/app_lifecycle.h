#pragma once
// Follows whether the game is in front of the person: focus, minimising, hiding and (on phones)
// the background. Pause is raised once when the first reason appears and lifted once when the
// last one goes; quit is raised once, however the request comes.
#include <cstdint>
#include <optional>

union SDL_Event;

namespace Tolvane::App {

struct LifecycleChange {
  std::optional<bool> paused;  // set when the pause state flipped
  bool quit = false;           // set the first time quitting is asked for
};

class AppLifecycle {
 public:
  explicit AppLifecycle(std::uint32_t windowId = 0) : _windowId(windowId) {}

  LifecycleChange Handle(const SDL_Event& event);

  bool Paused() const { return _reasons != 0; }
  // Minimised, hidden or in the background: nothing is seen, so nothing is drawn.
  bool Suspended() const { return (_reasons & (Minimised | Hidden | Background)) != 0; }
  bool QuitRequested() const { return _quit; }

 private:
  enum Reason : std::uint8_t { FocusLost = 1, Minimised = 2, Hidden = 4, Background = 8 };
  LifecycleChange Set(std::uint8_t reason, bool on);

  std::uint32_t _windowId;
  std::uint8_t _reasons = 0;
  bool _quit = false;
};

}  // namespace Tolvane::App
