#pragma once
// The pointer and key state as the last routed input left it, for game code that polls instead of
// handling events. Only the pointer that drives the user interface is tracked.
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

 private:
  friend class UISystem;
  bool _pointerDown = false;
  Vector2 _pointerPosition;
  int _pointerId = 0;
  bool _backPressed = false;
};

}  // namespace Engine
