/*
 * Turns a drag into a unit direction measured from where it began, however far the finger moves.
 */
#include "content/sandbox/drag_steering.h"

namespace Sandbox {

void DragSteering::OnBeginDrag(const Engine::PointerEventData& data) {
  _dragging = true;
  _anchor = data.position;
  _direction = Engine::Vector2::Zero();
}

void DragSteering::OnDrag(const Engine::PointerEventData& data) {
  const Engine::Vector2 d = data.position - _anchor;
  const float length = d.Magnitude();
  // Avoids dividing by almost zero at the anchor; an offset of (3, 4) gives (0.6, 0.8).
  _direction = length > 1e-5f ? d / length : Engine::Vector2::Zero();
}

void DragSteering::OnEndDrag(const Engine::PointerEventData&) { _dragging = false; }

}  // namespace Sandbox
