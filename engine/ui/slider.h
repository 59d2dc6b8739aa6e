#pragma once
// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing or
// dragging along the slider. The value is always clamped to the range (and rounded when whole
// numbers are asked for); listeners hear of every change, from code or from the pointer.
//
// The slider lays out its parts by anchors: the fill rectangle spans from the start of its parent
// to the value, the handle is anchored at the value. The pointer maps onto the handle's parent
// rectangle (the slide area), else the fill's parent, else the slider's own rectangle.
// Pressing on the handle keeps the finger's offset from its centre, so the handle does not jump.
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class UIRect;

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float MinValue() const { return _min; }
  void SetMinValue(float min);
  float MaxValue() const { return _max; }
  void SetMaxValue(float max);
  float Value() const { return _value; }
  // Non-finite values are ignored.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);
  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction direction);

  UIRect* FillRect() const { return _fill.Get(); }
  void SetFillRect(UIRect* fill);
  UIRect* HandleRect() const { return _handle.Get(); }
  void SetHandleRect(UIRect* handle);

  UIEvent<float>& ValueChanged() { return _valueChanged; }

  void OnCreate() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void Set(float value, bool notify);
  float Constrain(float value) const;
  void ShowValue();
  bool Horizontal() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft; }
  bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  const UIRect* SlideArea() const;
  void SetFromPointer(Vector2 screen);

  float _min = 0.0f;
  float _max = 1.0f;
  float _value = 0.0f;
  bool _wholeNumbers = false;
  Direction _direction = Direction::LeftToRight;
  Ref<UIRect> _fill;
  Ref<UIRect> _handle;
  Vector2 _grabOffset;
  UIEvent<float> _valueChanged;
};

}  // namespace Engine
