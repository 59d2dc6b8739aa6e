#pragma once
// Turns the page's mouse, touch and keyboard events into the engine's input events, by the same
// rules as the desktop: the left mouse button and the first finger down each act as the one
// pointer, and further fingers are ignored until it lifts. Positions arrive in CSS pixels from
// the canvas's top left and leave as drawable pixels with the origin at the bottom left and y up.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/interface/pixel_size.h"
#include "app/interface/single_pointer.h"
#include "engine/input/input_event.h"

namespace Tolvane::App::Web {

class PageInput {
 public:
  static constexpr int MousePointer = SinglePointer::MousePointer;
  static constexpr int TouchPointer = SinglePointer::TouchPointer;

  // The canvas's size on the page (CSS pixels) and its drawing buffer's.
  void SetSurface(float cssWidth, float cssHeight, PixelSize drawable);
  Engine::Vector2 FromPage(float x, float y) const;

  void MouseDown(int button, float x, float y, std::vector<Engine::InputEvent>& out);
  void MouseMove(float x, float y, std::vector<Engine::InputEvent>& out);
  void MouseUp(int button, float x, float y, std::vector<Engine::InputEvent>& out);
  void TouchStart(std::int64_t finger, float x, float y, std::vector<Engine::InputEvent>& out);
  void TouchMove(std::int64_t finger, float x, float y, std::vector<Engine::InputEvent>& out);
  // A finger lifted, or the browser took the touch over (cancelled): either way it ends there.
  void TouchEnd(std::int64_t finger, float x, float y, std::vector<Engine::InputEvent>& out);
  // A key pressed, by the DOM's `key` name ("a", "Enter", "Escape", ...). Printable keys type
  // only while a text field has focus (`typing`). True when it meant something to the game (the
  // page then keeps the browser from acting on it too).
  bool KeyDown(std::string_view key, bool command, bool repeat, bool typing,
               std::vector<Engine::InputEvent>& out);
  // The page was hidden: a press or a drag in progress ends where it stands.
  void Cancel(std::vector<Engine::InputEvent>& out);

  bool PointerActive() const { return _pointer.Active(); }

 private:
  float _cssWidth = 1.0f;
  float _cssHeight = 1.0f;
  PixelSize _drawable{1, 1};
  SinglePointer _pointer;
};

}  // namespace Tolvane::App::Web
