#pragma once
// A control that runs its click listeners when it is pressed and released under the same pointer
// while interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<>& Clicked() { return _clicked; }

  void OnPointerClick(const PointerEventData& data) override;

 private:
  UIEvent<> _clicked;
};

}  // namespace Engine
