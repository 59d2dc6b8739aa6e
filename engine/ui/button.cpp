/*
 * Raises the button's click event when the pointer clicks it while interactable.
 */
#include "engine/ui/button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData& /*data*/) {
  if (IsInteractable()) _clicked.Invoke();
}

}  // namespace Engine
