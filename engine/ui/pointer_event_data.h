#pragma once
// What a pointer handler learns about the pointer that reached it.
#include "engine/math/vector2.h"

namespace Engine {

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  // Now, in screen pixels (origin bottom left, y up).
  Vector2 position;
  // Where the pointer went down.
  Vector2 pressPosition;
  // Movement since the previous event of this pointer; zero on the press.
  Vector2 delta;
  // The raycast target the pointer went down on (nullptr over empty space). Valid during the call.
  SceneObject* pressObject = nullptr;
  // The raycast target under the pointer for presses, releases and clicks; nullptr for moves, which
  // are not raycast.
  SceneObject* hitObject = nullptr;
  // A drag of this pointer is in progress.
  bool dragging = false;
};

}  // namespace Engine
