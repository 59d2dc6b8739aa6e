#include "game/ui/custom_toggle.h"

#include "engine/ui/image.h"

namespace Tolvane::UI::Custom {

void CustomToggle::SetIsOn(bool isOn) {
  _isOn = isOn;
  OnValueChanged();
}

void CustomToggle::OnPointerClick(const Engine::PointerEventData& /*data*/) {
  _isOn = !_isOn;
  OnValueChanged();
}

void CustomToggle::OnValueChanged() {
  if (_content.graphic) _content.graphic->SetSprite(_isOn ? _content.onSprite : _content.offSprite);
  ValueChanged.Raise(_isOn);
}

}  // namespace Tolvane::UI::Custom
