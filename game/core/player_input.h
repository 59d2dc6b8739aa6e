#pragma once
// Turns a finger drag on the touch area into the player's steering direction: a joystick whose
// centre is wherever the drag began. Only the direction counts, never the distance.
#include "engine/core/component.h"
#include "engine/di/interfaces.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_handlers.h"

namespace Tolvane::CoreLogic {

class PlayerInput : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
 public:
  using BoundInterfaces =
      Engine::Interfaces<Engine::IBeginDragHandler, Engine::IDragHandler, Engine::IEndDragHandler>;

  // Drags shorter than this have no direction.
  static constexpr float MinDragLength = 0.00001f;

  // Unit direction of the drag in screen axes (x right, y up) while a drag is in progress; zero
  // otherwise.
  Engine::Vector2 MovementInput() const { return _isPressed ? _movementInput : Engine::Vector2{}; }

  void OnBeginDrag(const Engine::PointerEventData& data) override;
  void OnDrag(const Engine::PointerEventData& data) override;
  void OnEndDrag(const Engine::PointerEventData& data) override;

 private:
  bool _isPressed = false;
  // Kept across drags: a new drag steers the old way until its finger first moves.
  Engine::Vector2 _movementInput;
  Engine::Vector2 _beginDragPosition;
};

}  // namespace Tolvane::CoreLogic
