#include "game/core/player_input.h"

#include "engine/ui/ui_system.h"

namespace Tolvane::CoreLogic {

Engine::Vector2 PlayerInput::MovementInput() const {
  if (_isPressed) return _movementInput;
  const Engine::UISystem* ui = Engine::UISystem::Of(*this);
  if (!ui) return {};
  const Engine::Input& input = ui->GetInput();
  const Engine::Vector2 keys = input.HeldDirections();
  if (keys.SqrMagnitude() > 0.0f) return keys.Normalized();
  return input.Stick();
}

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
