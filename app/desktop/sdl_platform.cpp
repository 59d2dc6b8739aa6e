#include "app/desktop/sdl_platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <iostream>
#include <stdexcept>

namespace Tolvane::App {

SdlPlatform::SdlPlatform() {
  // Touch and mouse must each arrive once: SDL would otherwise invent mouse events from touches
  // and touches from the mouse. The input translator drops any that still come through.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  // The phone's back button arrives as a key so that it can mean "back".
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // A game should not keep the desktop from blanking; it does not matter on phones.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  }
  if (TTF_Init() != 0) {
    const std::string reason = TTF_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot start the TrueType renderer: " + reason);
  }
}

SdlPlatform::~SdlPlatform() {
  TTF_Quit();
  SDL_Quit();
}

bool SdlPlatform::OpenAudio() {
  if (_audio) return *_audio;
  _audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!*_audio) std::cerr << "tolvane: warning: no audio (" << SDL_GetError() << ")\n";
  return *_audio;
}

std::string SdlPlatform::VideoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

std::string SdlPlatform::RequestedVideoDriver() {
  const char* name = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return name ? name : "";
}

bool SdlPlatform::DriverShowsWindows(const std::string& driver) {
  return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

int SdlPlatform::RefreshRate(SDL_Window* window) {
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

}  // namespace Tolvane::App
