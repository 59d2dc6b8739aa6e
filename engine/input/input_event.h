#pragma once
// Input as plain data. The front end translates mouse, touch and keyboard events into these and
// pushes them onto the UI system's input queue; tests push the same values.
//
// Positions are screen pixels with the origin at the bottom left and y growing upwards (the front
// end flips the window's y).
#include <cstdint>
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
// Space: presses the focused control. While a field is being edited a space is text instead.
struct KeySpace {};
// The window lost focus or the app went to the background: presses and drags end, editing stops,
// held keys and the stick count as let go.
struct FocusLost {};

// The four ways the arrow keys, WASD and a gamepad's d-pad point.
enum class Direction : std::uint8_t { Left, Right, Up, Down };
// A direction is held from its down to its up. The front end sends one of each per change,
// however many keys or buttons give the same direction; key repeats send nothing.
struct DirectionDown {
  Direction direction = Direction::Up;
};
struct DirectionUp {
  Direction direction = Direction::Up;
};
// Tab and Shift+Tab, or a gamepad's shoulder buttons: the keyboard focus moves along the
// interface's controls.
struct FocusNext {};
struct FocusPrevious {};
// A gamepad's left stick with its dead zone taken out: a point of the unit disc, x right, y up.
struct StickMoved {
  Vector2 value;
};

using InputEvent = std::variant<PointerDown, PointerMove, PointerUp, TextTyped, KeyBack, KeyBackspace,
                                KeyDelete, KeyEnter, KeyLeft, KeyRight, KeyHome, KeyEnd, KeySpace, FocusLost,
                                DirectionDown, DirectionUp, FocusNext, FocusPrevious, StickMoved>;

}  // namespace Engine
