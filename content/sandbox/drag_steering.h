#pragma once
// A touch area that steers like a joystick whose centre is wherever the drag began: the
// direction is the unit vector from the drag's start to the finger, zero while nothing is held.
#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_handlers.h"

namespace Sandbox {

class DragSteering : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
 public:
  // Screen x right, y up; zero when no drag is in progress.
  Engine::Vector2 Direction() const { return _dragging ? _direction : Engine::Vector2::Zero(); }
  bool Dragging() const { return _dragging; }

  void OnBeginDrag(const Engine::PointerEventData& data) override;
  void OnDrag(const Engine::PointerEventData& data) override;
  void OnEndDrag(const Engine::PointerEventData& data) override;

 private:
  bool _dragging = false;
  Engine::Vector2 _anchor;
  Engine::Vector2 _direction;
};

}  // namespace Sandbox
