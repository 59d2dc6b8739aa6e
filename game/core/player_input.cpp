#include "game/core/player_input.h"

namespace Tolvane::CoreLogic {

void PlayerInput::OnBeginDrag(const Engine::PointerEventData& data) {
  _isPressed = true;
  // The drag begins once the finger has moved past the threshold; that point, not the first
  // touch, is the centre.
  _beginDragPosition = data.position;
}

void PlayerInput::OnDrag(const Engine::PointerEventData& data) {
  const Engine::Vector2 d = data.position - _beginDragPosition;
  const float length = d.Magnitude();
  _movementInput = length > MinDragLength ? d / length : Engine::Vector2{};
}

void PlayerInput::OnEndDrag(const Engine::PointerEventData& /*data*/) { _isPressed = false; }

}  // namespace Tolvane::CoreLogic
