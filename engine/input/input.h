#pragma once
// The pointer and key state as the last routed input left it, for game code that polls instead of
// handling events. Only the pointer that drives the user interface is tracked.
#include <array>

#include "engine/input/input_event.h"
#include "engine/math/vector2.h"

namespace Engine {

class Input {
 public:
  bool IsPointerDown() const { return _pointerDown; }
  // Where the pointer is, or was last seen (screen pixels, origin bottom left, y up).
  Vector2 PointerPosition() const { return _pointerPosition; }
  int PointerId() const { return _pointerId; }
  // The back key arrived during this frame's routing and no text input took it.
  bool BackPressed() const { return _backPressed; }

  bool IsHeld(Direction direction) const { return _held[static_cast<std::size_t>(direction)]; }
  // The held directions as one: x right, y up, each -1, 0 or 1 (opposite keys cancel). Not
  // normalised: a diagonal is (1, 1).
  Vector2 HeldDirections() const;
  // The gamepad's left stick, dead zone taken out: within the unit disc.
  Vector2 Stick() const { return _stick; }

 private:
  friend class UISystem;
  void SetHeld(Direction direction, bool held) { _held[static_cast<std::size_t>(direction)] = held; }
  void ReleaseAll() {
    _held = {};
    _stick = Vector2::Zero();
  }

  bool _pointerDown = false;
  Vector2 _pointerPosition;
  int _pointerId = 0;
  bool _backPressed = false;
  std::array<bool, 4> _held{};
  Vector2 _stick;
};

inline Vector2 Input::HeldDirections() const {
  const auto axis = [this](Direction negative, Direction positive) {
    return (IsHeld(positive) ? 1.0f : 0.0f) - (IsHeld(negative) ? 1.0f : 0.0f);
  };
  return {axis(Direction::Left, Direction::Right), axis(Direction::Down, Direction::Up)};
}

}  // namespace Engine
