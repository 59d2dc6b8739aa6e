#pragma once
// An on/off switch flipped by a click. Its checkmark graphic, when set, is enabled exactly while
// the toggle is on.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return _isOn; }
  // Notifies only when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  UIEvent<bool>& ValueChanged() { return _valueChanged; }

  Graphic* Checkmark() const { return _checkmark.Get(); }
  void SetCheckmark(Graphic* checkmark);

  void OnCreate() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ShowState();

  bool _isOn = false;
  Ref<Graphic> _checkmark;
  UIEvent<bool> _valueChanged;
};

}  // namespace Engine
