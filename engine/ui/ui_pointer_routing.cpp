/*
 * Turns pointer events into handler calls. A press stores its hit and the nearest handlers in
 * _press; moves and the release then work from that record, and only the click looks up its
 * handler again at the end. The polled state in _input is kept in step. RouteInput brings the
 * layout up to date before each event, so code here needs Refresh only after it has run handlers
 * itself and is about to raycast again.
 */
#include "engine/ui/ui_system.h"

// The one pointer that drives the interface, from its press to its release (see ui_system.h).
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_dispatch.h"

namespace Engine {

using UIDispatch::Finite;
using UIDispatch::Send;

PointerEventData UISystem::EventData(const Press& press, Vector2 delta, SceneObject* hit) const {
  PointerEventData data;
  data.pointerId = press.id;
  data.position = press.position;
  data.pressPosition = press.pressPosition;
  data.delta = delta;
  data.pressObject = press.hit.Get();
  data.hitObject = hit;
  data.dragging = press.dragging;
  return data;
}

void UISystem::Handle(const PointerDown& event) {
  if (!Finite(event.position)) return;
  _focusShown = false;
  if (_press.down) {
    if (event.pointerId != _press.id) return;  // a second finger while the first is down
    CancelPress();                             // the same pointer again: its release was lost
    // CancelPress has just run handlers, which may have changed the interface that the raycast
    // below reads.
    Refresh();
  }
  int hit = RaycastIndex(event.position);
  if (TextInput* focused = _focused.Get()) {
    // A press whose nearest click handler is the edited field itself keeps the edit going.
    // Anything else ends it, including a press on nothing, where the lookup gives nullptr.
    if (NearestHandler(hit, ClickBit) != &focused->GetSceneObject()) {
      ClearFocus();
      // hit is an index into _entries, so it has to be taken again once the interface has changed.
      if (Refresh()) hit = RaycastIndex(event.position);
    }
  }

  _press = Press{};
  _press.down = true;
  _press.id = event.pointerId;
  _press.pressPosition = event.position;
  _press.position = event.position;
  _press.hit = HitObject(hit);
  _press.downHandler = NearestHandler(hit, DownBit);
  _press.clickHandler = NearestHandler(hit, ClickBit);
  _press.dragHandler = NearestHandler(hit, AnyDragBits);
  _press.clickEligible = static_cast<bool>(_press.clickHandler);
  // Set before OnPointerDown is sent, so a handler that polls already sees the pointer down.
  _input._pointerDown = true;
  _input._pointerId = event.pointerId;
  _input._pointerPosition = event.position;

  if (SceneObject* target = _press.downHandler.Get()) {
    const PointerEventData data = EventData(_press, Vector2::Zero(), HitObject(hit));
    Send<IPointerDownHandler>(*target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  }
}

void UISystem::Handle(const PointerMove& event) {
  if (!Finite(event.position)) return;
  if (!_press.down) {
    _input._pointerId = event.pointerId;
    _input._pointerPosition = event.position;
    return;
  }
  if (event.pointerId != _press.id) return;
  MovePressed(event.position);
}

void UISystem::MovePressed(Vector2 position) {
  // Measured from the previous position, not from the press, so a drag that has just begun reports
  // only its latest step.
  const Vector2 delta = position - _press.position;
  _press.position = position;
  _input._pointerPosition = position;
  if (!_press.dragging) {
    SceneObject* target = _press.dragHandler.Get();
    if (!target) return;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100, which is not below 100, so the drag begins.
    if ((position - _press.pressPosition).SqrMagnitude() < _dragThreshold * _dragThreshold) return;
    // Set before EventData copies it, so OnBeginDrag already sees dragging as true.
    _press.dragging = true;
    if (_press.clickHandler != _press.dragHandler) _press.clickEligible = false;
    const PointerEventData data = EventData(_press, delta, nullptr);
    Send<IBeginDragHandler>(*target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  // Fetched again because OnBeginDrag may have destroyed the target or ended the press.
  if (SceneObject* target = _press.dragHandler.Get()) {
    const PointerEventData data = EventData(_press, delta, nullptr);
    Send<IDragHandler>(*target, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void UISystem::Handle(const PointerUp& event) {
  if (!_press.down || event.pointerId != _press.id) return;
  // This last step can itself begin a drag and so cancel the click. A non-finite position is
  // skipped, and the release then counts at the last known one.
  if (Finite(event.position) && event.position != _press.position) {
    MovePressed(event.position);  // the drag sees where the pointer ended
    Refresh();
  }
  // Released before any handler runs, so handlers that poll see the pointer up.
  const Press press = std::move(_press);
  // Moving from a struct leaves its plain members as they were, so down and dragging would stay
  // set without this.
  _press = Press{};
  _input._pointerDown = false;

  int hit = RaycastIndex(press.position);
  if (SceneObject* target = press.downHandler.Get()) {
    const PointerEventData data = EventData(press, Vector2::Zero(), HitObject(hit));
    Send<IPointerUpHandler>(*target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (Refresh()) hit = RaycastIndex(press.position);
  }
  if (press.clickEligible) {
    SceneObject* target = NearestHandler(hit, ClickBit);
    // The null test matters: a miss and a destroyed click handler both give nullptr and would
    // otherwise compare equal.
    if (target && target == press.clickHandler.Get()) {
      const PointerEventData data = EventData(press, Vector2::Zero(), HitObject(hit));
      Send<IPointerClickHandler>(*target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
  }
  // Sent after up and click; the local copy still says dragging although _press is already
  // cleared.
  if (press.dragging) {
    if (SceneObject* target = press.dragHandler.Get()) {
      PointerEventData data = EventData(press, Vector2::Zero(), nullptr);
      Send<IEndDragHandler>(*target, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
  }
}

void UISystem::CancelPress() {
  if (!_press.down) return;
  const Press press = std::move(_press);
  // Cleared before the handlers run, so a nested CancelPress returns at its first line and nothing
  // is sent twice.
  _press = Press{};
  _input._pointerDown = false;
  if (SceneObject* target = press.downHandler.Get()) {
    const PointerEventData data = EventData(press, Vector2::Zero(), nullptr);
    Send<IPointerUpHandler>(*target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  }
  if (press.dragging) {
    if (SceneObject* target = press.dragHandler.Get()) {
      const PointerEventData data = EventData(press, Vector2::Zero(), nullptr);
      Send<IEndDragHandler>(*target, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
  }
}

void UISystem::Handle(const FocusLost& /*event*/) {
  CancelPress();
  ClearFocus();
  // Keys let go while the window was away never arrive.
  _input.ReleaseAll();
}

}  // namespace Engine
