#pragma once
// Turns the player's hands into the steering direction. A finger drag on the touch area is a
// joystick whose centre is where the drag began (the point where the finger's path from the press
// first gets the drag threshold away), and only its direction counts, never its distance. Without a drag, the held direction keys steer the same way (a diagonal no faster than
// straight on), and without those the gamepad's stick, whose reading keeps its size so that a
// stick just past its dead zone steers gently.
#include "engine/core/component.h"
#include "engine/di/interfaces.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_handlers.h"

namespace Tolvane::Core {

class PlayerInput : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
 public:
  using BoundInterfaces =
      Engine::Interfaces<Engine::IBeginDragHandler, Engine::IDragHandler, Engine::IEndDragHandler>;

  // Drags shorter than this have no direction.
  static constexpr float MinDragLength = 0.00001f;

  // The direction in screen axes (x right, y up): a unit vector while a drag is in progress or
  // direction keys are held, the stick's reading otherwise; zero when nothing steers.
  Engine::Vector2 MovementInput() const;

  void OnBeginDrag(const Engine::PointerEventData& data) override;
  void OnDrag(const Engine::PointerEventData& data) override;
  void OnEndDrag(const Engine::PointerEventData& data) override;

 private:
  // Where the path from the press crosses the drag threshold, on the way to the event that did.
  Engine::Vector2 DragCentre(const Engine::PointerEventData& data) const;

  bool _isPressed = false;
  // Kept across drags: a new drag steers the old way until its finger first moves.
  Engine::Vector2 _movementInput;
  Engine::Vector2 _beginDragPosition;
};

}  // namespace Tolvane::Core
