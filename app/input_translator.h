#pragma once
// Turns SDL's mouse, touch and keyboard events into the engine's input events, the same values
// tests push onto the UI system's queue. The left mouse button and the first finger down each act
// as the one pointer; further fingers are ignored until it lifts. Events SDL synthesises (mouse
// from touch, touch from mouse) are dropped so nothing arrives twice. Positions become drawable
// pixels with the origin at the bottom left and y up.
#include <cstdint>
#include <vector>

#include "app/pixel_size.h"
#include "engine/input/input_event.h"

union SDL_Event;

namespace Tolvane::App {

class InputTranslator {
 public:
  // Pointer ids handed to the engine: the mouse is one pointer, a finger another.
  static constexpr int MousePointer = 0;
  static constexpr int TouchPointer = 1;

  // Window units and drawable pixels, for converting positions (they differ on high-DPI screens).
  void SetSurface(PixelSize windowSize, PixelSize drawableSize);
  // Appends what the event means to `out`; events of no interest append nothing.
  void Translate(const SDL_Event& event, std::vector<Engine::InputEvent>& out);
  // The app lost focus or went to the background: forgets the pointer and tells the interface,
  // which ends a press or a drag in progress where it stands.
  void Cancel(std::vector<Engine::InputEvent>& out);

  bool PointerActive() const { return _source != Source::None; }
  // Window units (origin top left) to drawable pixels (origin bottom left, y up).
  Engine::Vector2 FromWindow(float x, float y) const;
  // Normalised touch coordinates (0..1 from the top left) to drawable pixels.
  Engine::Vector2 FromTouch(float x, float y) const;

 private:
  enum class Source { None, Mouse, Finger };
  int PointerId() const { return _source == Source::Finger ? TouchPointer : MousePointer; }
  void Press(Source source, std::int64_t finger, Engine::Vector2 at, std::vector<Engine::InputEvent>& out);
  void MoveTo(Engine::Vector2 at, std::vector<Engine::InputEvent>& out);
  void Release(Engine::Vector2 at, std::vector<Engine::InputEvent>& out);
  void TranslateKey(const SDL_Event& event, std::vector<Engine::InputEvent>& out);

  PixelSize _window{1, 1};
  PixelSize _drawable{1, 1};
  Source _source = Source::None;
  std::int64_t _finger = 0;
  Engine::Vector2 _last;
};

}  // namespace Tolvane::App
