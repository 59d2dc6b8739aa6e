#include "game/core/player_input.h"

#include "engine/ui/ui_system.h"

namespace Tolvane::Core {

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
  _beginDragPosition = DragCentre(data);
}

Engine::Vector2 PlayerInput::DragCentre(const Engine::PointerEventData& data) const {
  // The drag begins where the finger's path leaves the threshold round the press. The event that
  // crossed it may lie far beyond (a quick flick arrives as one move), so the centre is taken on
  // the line from the press to that event, at the threshold's distance: the flick then points.
  const Engine::UISystem* ui = Engine::UISystem::Of(*this);
  const float threshold = ui ? ui->DragThreshold() : 0.0f;
  const Engine::Vector2 moved = data.position - data.pressPosition;
  const float length = moved.Magnitude();
  if (!(length > threshold)) return data.position;
  return data.pressPosition + moved * (threshold / length);
}

void PlayerInput::OnDrag(const Engine::PointerEventData& data) {
  const Engine::Vector2 d = data.position - _beginDragPosition;
  const float length = d.Magnitude();
  _movementInput = length > MinDragLength ? d / length : Engine::Vector2{};
}

void PlayerInput::OnEndDrag(const Engine::PointerEventData& /*data*/) { _isPressed = false; }

}  // namespace Tolvane::Core
