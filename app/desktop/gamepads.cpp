#include "app/desktop/gamepads.h"

#include <algorithm>
#include <iostream>

namespace Tolvane::App {

Gamepads::~Gamepads() {
  for (SDL_GameController* controller : _open) SDL_GameControllerClose(controller);
  // Counted by SDL: whoever else started the subsystem keeps it.
  if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Start() {
  if (_tried) return;
  _tried = true;
  _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!_started) std::cerr << "tolvane: warning: no game controllers (" << SDL_GetError() << ")\n";
}

void Gamepads::Handle(const SDL_Event& event) {
  if (!_started) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // `which` is the device index here; SDL sends an added event for each controller present at
    // start, and may send one twice.
    SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
    if (!controller) return;
    if (std::find(_open.begin(), _open.end(), controller) != _open.end()) {
      SDL_GameControllerClose(controller);  // opened again only to be counted again
      return;
    }
    _open.push_back(controller);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // `which` is the instance id here.
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
    const auto at = std::find(_open.begin(), _open.end(), controller);
    if (controller && at != _open.end()) {
      SDL_GameControllerClose(controller);
      _open.erase(at);
    }
  }
}

}  // namespace Tolvane::App
