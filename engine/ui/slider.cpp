/*
 * Holds a value within a range, shows it through the anchors of the fill and handle, and lets the
 * pointer set it. Changes from code and pointer both go through Set, while pointer positions first
 * become a fraction of the slide area. A press on the handle records a grab offset that the
 * following drag subtracts.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

void Slider::SetMinValue(float min) {
  if (!std::isfinite(min) || min == _min) return;
  _min = min;
  Set(_value, true);
  // Set returns early when the value still fits, yet its fraction may have moved: 5 in 0..10 sits
  // at 0.5, but at 0.75 once the minimum is -10.
  ShowValue();
}

void Slider::SetMaxValue(float max) {
  if (!std::isfinite(max) || max == _max) return;
  _max = max;
  Set(_value, true);
  ShowValue();
}

void Slider::SetWholeNumbers(bool whole) {
  if (_wholeNumbers == whole) return;
  _wholeNumbers = whole;
  Set(_value, true);
}

void Slider::SetDirection(Direction direction) {
  _direction = direction;
  ShowValue();
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::Constrain(float value) const {
  // Sorting the limits allows a minimum above the maximum; the slider then runs from the high
  // value to the low one.
  const float lo = std::min(_min, _max);
  const float hi = std::max(_min, _max);
  if (_wholeNumbers) value = std::round(value);
  return Mathf::Clamp(value, lo, hi);
}

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) return;
  const float constrained = Constrain(value);
  if (constrained == _value) return;
  _value = constrained;
  ShowValue();
  // Comes last, so a listener finds the new value stored and shown. One that sets the same value
  // again stops at the equality test above.
  if (notify) _valueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
  if (_max == _min) return 0.0f;
  return Mathf::Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  SetValue(Mathf::LerpUnclamped(_min, _max, Mathf::Clamp01(t)));
}

void Slider::SetFillRect(UIRect* fill) {
  _fill = fill;
  ShowValue();
}

void Slider::SetHandleRect(UIRect* handle) {
  _handle = handle;
  ShowValue();
}

void Slider::ShowValue() {
  const float t = NormalizedValue();
  // At t = 0.25 the fill spans 0 to 0.25 with the handle at 0.25; reversed, it spans 0.75 to 1
  // with the handle at 0.75.
  const float start = Reversed() ? 1.0f - t : 0.0f;
  const float end = Reversed() ? 1.0f : t;
  const float at = Reversed() ? 1.0f - t : t;
  if (UIRect* fill = _fill.Get()) {
    if (Horizontal()) {
      fill->SetAnchors({start, 0.0f}, {end, 1.0f});
    } else {
      fill->SetAnchors({0.0f, start}, {1.0f, end});
    }
  }
  if (UIRect* handle = _handle.Get()) {
    if (Horizontal()) {
      handle->SetAnchors({at, 0.0f}, {at, 1.0f});
    } else {
      handle->SetAnchors({0.0f, at}, {1.0f, at});
    }
  }
}

void Slider::OnCreate() { ShowValue(); }

const UIRect* Slider::SlideArea() const {
  // ShowValue places the parts by anchors, which are fractions of their parent, so the pointer is
  // measured against that same parent.
  for (const UIRect* part : {_handle.Get(), _fill.Get()}) {
    if (!part) continue;
    if (Transform* parent = part->GetTransform().Parent()) {
      if (const UIRect* area = parent->GetSceneObject().GetComponent<UIRect>()) return area;
    }
  }
  return GetSceneObject().GetComponent<UIRect>();
}

void Slider::SetFromPointer(Vector2 screen) {
  const UIRect* area = SlideArea();
  if (!area) return;
  const Rect rect = area->ScreenRect();
  const Vector2 p = screen - _grabOffset;
  float t = 0.0f;
  if (Horizontal()) {
    if (rect.width <= 0.0f) return;
    t = (p.x - rect.x) / rect.width;
  } else {
    if (rect.height <= 0.0f) return;
    t = (p.y - rect.y) / rect.height;
  }
  t = Mathf::Clamp01(t);
  SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  _grabOffset = Vector2::Zero();
  if (const UIRect* handle = _handle.Get(); handle && handle->IsActiveAndEnabled()) {
    const Rect rect = handle->ScreenRect();
    if (rect.Contains(data.position)) {
      const Vector2 offset = data.position - rect.Center();
      // A press 12 pixels right of the centre keeps that distance while dragging, so the handle
      // does not jump, and the press alone leaves the value unchanged.
      _grabOffset = Horizontal() ? Vector2{offset.x, 0.0f} : Vector2{0.0f, offset.y};
      return;
    }
  }
  SetFromPointer(data.position);
}

void Slider::OnBeginDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace Engine
