/*
 * Holds an on/off state that is written in one place, SetIsOnWithoutNotify, which also updates the
 * checkmark; SetIsOn, used by clicks too, notifies afterwards, so listeners find both up to date.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
  if (_isOn == on) return;
  SetIsOnWithoutNotify(on);
  _valueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

void Toggle::SetCheckmark(Graphic* checkmark) {
  _checkmark = checkmark;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* mark = _checkmark.Get()) mark->SetEnabled(_isOn);
}

void Toggle::OnCreate() { ShowState(); }

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace Engine
