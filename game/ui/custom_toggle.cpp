/*
 * Holds one boolean that a tap flips and code can assign; both routes end in the same step, which
 * redraws the image and then raises the event.
 */
#include "game/ui/custom_toggle.h"

#include "engine/di/injector.h"
#include "engine/ui/image.h"
#include "game/core/feedback_service.h"

namespace Tolvane::UI {

void CustomToggle::SetIsOn(bool isOn) {
  _isOn = isOn;
  OnValueChanged();
}

void CustomToggle::Inject(Engine::Injector& in) { in.OptionalField(_feedback); }

void CustomToggle::OnPointerClick(const Engine::PointerEventData& /*data*/) {
  _isOn = !_isOn;
  OnValueChanged();
  // After the change: switching sound off is silent, switching it on is heard.
  if (_feedback) _feedback->Play(Core::SoundType::ButtonTap);
}

void CustomToggle::OnValueChanged() {
  if (Engine::Image* graphic = _content.graphic.Get()) {
    graphic->SetSprite(_isOn ? _content.onSprite : _content.offSprite);
    if (const auto& tint = _isOn ? _content.onColor : _content.offColor) graphic->SetColor(*tint);
  }
  // Raised even when there is no image, and after the redraw, so listeners find the new state
  // already displayed.
  ValueChanged.Raise(_isOn);
}

}  // namespace Tolvane::UI
