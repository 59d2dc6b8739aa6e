#pragma once
// Interfaces a component implements to receive pointer events from the user interface. An event
// goes to the topmost raycast target under the pointer and climbs the object tree to the first
// object with an active component implementing the matching interface; every such component of
// that object receives it, in component order.
//
// The interfaces are kept together: each is one method, and they share the marker base through
// which the UI system finds handler components with a single check.
#include "engine/ui/pointer_event_data.h"

namespace Engine {

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
};

class IPointerDownHandler : public virtual IPointerHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Released: goes to the object that received the press, wherever the pointer is now.
class IPointerUpHandler : public virtual IPointerHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Pressed and released over the same click handler.
class IPointerClickHandler : public virtual IPointerHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// The drag interfaces go to the drag handler chosen at the press: the nearest object with a
// component implementing any of the three. The drag stays with it until the pointer is released.
class IBeginDragHandler : public virtual IPointerHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler : public virtual IPointerHandler {
 public:
  virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler : public virtual IPointerHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine
