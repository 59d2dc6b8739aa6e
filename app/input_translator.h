#pragma once
// Turns SDL's mouse, touch and keyboard events into AppInput. The left mouse button and the first
// finger down each act as the one pointer (id 0); further fingers are ignored until it lifts.
// Events SDL synthesises (mouse from touch, touch from mouse) are dropped so nothing arrives twice.
#include <cstdint>
#include <vector>

#include "app/app_input.h"
#include "app/gl_window.h"

union SDL_Event;

namespace Tolvane::App {

class InputTranslator {
 public:
  // Window units and drawable pixels, for converting positions (they differ on high-DPI screens).
  void SetSurface(PixelSize windowSize, PixelSize drawableSize);
  // Appends what the event means to `out`; events of no interest append nothing.
  void Translate(const SDL_Event& event, std::vector<AppInput>& out);
  // Ends an active drag where it stands (focus lost, app sent to the background).
  void Cancel(std::vector<AppInput>& out);

  bool PointerActive() const { return _source != Source::None; }
  // Window units (origin top left) to drawable pixels (origin bottom left, y up).
  Engine::Vector2 FromWindow(float x, float y) const;
  // Normalised touch coordinates (0..1 from the top left) to drawable pixels.
  Engine::Vector2 FromTouch(float x, float y) const;

 private:
  enum class Source { None, Mouse, Finger };
  void Press(Source source, std::int64_t finger, Engine::Vector2 at, std::vector<AppInput>& out);
  void MoveTo(Engine::Vector2 at, std::vector<AppInput>& out);
  void Release(Engine::Vector2 at, std::vector<AppInput>& out);

  PixelSize _window{1, 1};
  PixelSize _drawable{1, 1};
  Source _source = Source::None;
  std::int64_t _finger = 0;
  Engine::Vector2 _last;
};

}  // namespace Tolvane::App
