/*
 * Keeps the target graphic's tint in step with the interactable and pressed flags: changes to
 * either end in ApplyTint, where disabled wins over pressed.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace Engine {

UISystem* Selectable::System() const { return UISystem::Of(*this); }

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  // Dropping the press here means that a control made interactable again before the release does
  // not come back in its pressed colour.
  if (!interactable) _pressed = false;
  ApplyTint();
  OnInteractableChanged();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic would otherwise keep its last state tint, since ApplyTint reaches only the
  // current one.
  if (Graphic* old = _targetGraphic.Get(); old && old != graphic) old->SetTint(Color::White());
  _targetGraphic = graphic;
  ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = _targetGraphic.Get();
  if (!graphic) return;
  if (!_interactable) {
    graphic->SetTint(_colors.disabled);
  } else {
    graphic->SetTint(_pressed ? _colors.pressed : _colors.normal);
  }
}

void Selectable::OnPointerDown(const PointerEventData& /*data*/) {
  if (!IsInteractable()) return;
  _pressed = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& /*data*/) {
  if (!_pressed) return;
  _pressed = false;
  ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  _pressed = false;
  ApplyTint();
}

}  // namespace Engine
