#pragma once
// Input as plain data. The front end translates mouse, touch and keyboard events into these and
// pushes them onto the UI system's input queue; tests push the same values.
//
// Positions are screen pixels with the origin at the bottom left and y growing upwards (the front
// end flips the window's y).
#include <string>
#include <variant>

#include "engine/math/vector2.h"

namespace Engine {

struct PointerDown {
  int pointerId = 0;
  Vector2 position;
};
struct PointerMove {
  int pointerId = 0;
  Vector2 position;
};
struct PointerUp {
  int pointerId = 0;
  Vector2 position;
};
// Text the user typed, UTF-8. Named apart from the TextInput element that receives it.
struct TextTyped {
  std::string text;
};
// The phone's back button (Escape on the desktop).
struct KeyBack {};
struct KeyBackspace {};
struct KeyDelete {};
struct KeyEnter {};
struct KeyLeft {};
struct KeyRight {};
struct KeyHome {};
struct KeyEnd {};
// The window lost focus or the app went to the background: presses and drags end, editing stops.
struct FocusLost {};

using InputEvent = std::variant<PointerDown, PointerMove, PointerUp, TextTyped, KeyBack, KeyBackspace, KeyDelete,
                                KeyEnter, KeyLeft, KeyRight, KeyHome, KeyEnd, FocusLost>;

}  // namespace Engine
