/*
 * Keeps two separate kinds of focus: `_focused`, the text field that takes typing, and
 * `_selected`, the control that keys move to and press. Moving the selection builds a fresh list
 * of the controls that could be tapped now, in reading order, and picks from it by step or by
 * direction. Since a control may be covered or disabled after it was selected, pressing it and
 * drawing its frame check IsFocusable again.
 */
#include "engine/ui/ui_system.h"

// Focus: the text field being edited, and the control the keys move and press.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_dispatch.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

using UIDispatch::Send;

void UISystem::Focus(TextInput& input) {
  if (_focused.Get() == &input) return;
  // The previous field ends its editing, with its EndEdit raised, before the new one takes the
  // focus.
  ClearFocus();
  _focused = &input;
  input.Focused(_clock);
}

void UISystem::ClearFocus() {
  TextInput* input = _focused.Get();
  // Reset before Blurred, so that a listener of EndEdit which calls ClearFocus finds nothing to
  // end and the event is not raised twice.
  _focused = nullptr;
  if (input) input->Blurred(true);
}

void UISystem::DropFocus(TextInput& input) {
  // A field that no longer holds the focus must not take it from another one.
  if (_focused.Get() != &input) return;
  _focused = nullptr;
  input.Blurred(false);
}

namespace {

// Reading order; a strict weak order, so that equal centres keep the tree's order.
bool ReadsBefore(Vector2 a, Vector2 b) {
  // Y grows upward, so the higher centre comes first. Only exactly equal heights are ordered left
  // to right.
  if (a.y != b.y) return a.y > b.y;
  return a.x < b.x;
}

Vector2 Step(Direction direction) {
  switch (direction) {
    case Direction::Left:
      return {-1.0f, 0.0f};
    case Direction::Right:
      return {1.0f, 0.0f};
    case Direction::Up:
      return {0.0f, 1.0f};
    case Direction::Down:
      break;
  }
  return {0.0f, -1.0f};
}

Rect Grown(const Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

}  // namespace

void UISystem::Select(SceneObject* control) { _selected = control; }

void UISystem::SetBackControl(SceneObject* control) { _backControl = control; }

bool UISystem::IsFocusable(SceneObject& control) {
  if (!control.ActiveInHierarchy() || control.IsDestroyPending()) return false;
  bool clickable = false;
  for (const auto& owned : control.Components()) {
    Component* component = owned.get();
    if (!component->IsActiveAndEnabled()) continue;
    // One control that is not interactable rules out the whole object, even when another of its
    // components handles clicks.
    if (auto* selectable = dynamic_cast<Selectable*>(component); selectable && !selectable->Interactable())
      return false;
    clickable = clickable || dynamic_cast<IPointerClickHandler*>(component) != nullptr;
  }
  const auto* rect = control.GetComponent<UIRect>();
  if (!clickable || !rect || !rect->IsActiveAndEnabled()) return false;
  // Needed before ScreenRect and the raycast, which must both see current rectangles.
  EnsureLayout();
  const Rect r = rect->ScreenRect();
  const Vector2 centre = r.Center();
  const bool onScreen = r.width > 0.0f && r.height > 0.0f && centre.x >= 0.0f && centre.y >= 0.0f &&
                        centre.x <= _screenSize.x && centre.y <= _screenSize.y;
  // What covers the centre would take a tap there: a backdrop, a fade, another control.
  return onScreen && NearestHandler(RaycastIndex(centre), ClickBit) == &control;
}

std::vector<SceneObject*> UISystem::FocusableControls() {
  EnsureLayout();
  std::vector<SceneObject*> controls;
  // Copied first: a check lays the interface out if it must, which may rebuild the node list.
  std::vector<SceneObject*> candidates;
  for (const HandlerNode& node : _handlerNodes) {
    if (node.bits & ClickBit) candidates.push_back(node.object);
  }
  for (SceneObject* object : candidates) {
    if (IsFocusable(*object)) controls.push_back(object);
  }
  // The comparison calls GetComponent without a null check; IsFocusable has already required a
  // UIRect on each object in the list.
  std::stable_sort(controls.begin(), controls.end(), [](SceneObject* a, SceneObject* b) {
    return ReadsBefore(a->GetComponent<UIRect>()->ScreenRect().Center(),
                       b->GetComponent<UIRect>()->ScreenRect().Center());
  });
  return controls;
}

bool UISystem::IsFocusShown() {
  SceneObject* selected = _selected.Get();
  return _focusShown && selected && IsFocusable(*selected);
}

void UISystem::StepFocus(int step) {
  // Set even when no control is found, so the frame shows as soon as the selection can take focus.
  _focusShown = true;
  const std::vector<SceneObject*> controls = FocusableControls();
  if (controls.empty()) return;
  const auto at = std::find(controls.begin(), controls.end(), _selected.Get());
  const int count = static_cast<int>(controls.size());
  int index = 0;
  if (at == controls.end()) {
    // Without a usable selection, stepping forward starts at the first control and stepping back
    // at the last.
    index = step > 0 ? 0 : count - 1;
  } else {
    // Adding `count` keeps the remainder from going negative: from index 0 of 4, a step of -1
    // gives 3.
    index = (static_cast<int>(at - controls.begin()) + step + count) % count;
  }
  _selected = controls[static_cast<std::size_t>(index)];
}

void UISystem::MoveFocus(Direction direction) {
  _focusShown = true;
  const std::vector<SceneObject*> controls = FocusableControls();
  if (controls.empty()) return;
  SceneObject* current = _selected.Get();
  if (!current || std::find(controls.begin(), controls.end(), current) == controls.end()) {
    _selected = controls.front();
    return;
  }
  const Vector2 from = current->GetComponent<UIRect>()->ScreenRect().Center();
  const Vector2 way = Step(direction);
  SceneObject* best = nullptr;
  float bestScore = 0.0f;
  for (SceneObject* control : controls) {
    const Vector2 to = control->GetComponent<UIRect>()->ScreenRect().Center() - from;
    const float along = to.x * way.x + to.y * way.y;
    // Drops what lies behind, level with or less than one pixel ahead of the current control, and
    // the current control itself, whose distance is 0.
    if (along < 1.0f) continue;
    // Sideways distance counts double, so the control straight ahead wins over a nearer one off
    // to the side.
    const float across = std::fabs(to.x * way.y - to.y * way.x);
    // A control 100 pixels straight ahead scores 100; one 60 ahead and 30 aside scores 120 and
    // loses. On equal scores the earlier in reading order stays.
    const float score = along + 2.0f * across;
    if (!best || score < bestScore) {
      best = control;
      bestScore = score;
    }
  }
  if (best) _selected = best;
}

void UISystem::PressControl(SceneObject* control) {
  // Accepts null, so callers can pass a reference whose object is gone.
  if (!control || !IsFocusable(*control)) return;
  PointerEventData data;
  data.pointerId = KeyboardPointer;
  data.position = control->GetComponent<UIRect>()->ScreenRect().Center();
  data.pressPosition = data.position;
  data.pressObject = control;
  data.hitObject = control;
  // Only click handlers are called; no pointer down or up goes with a key press.
  Send<IPointerClickHandler>(*control, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void UISystem::AddFocusFrame(std::vector<UIDrawItem>& out) {
  if (!IsFocusShown()) return;
  const UIRect& rect = *_selected->GetComponent<UIRect>();
  UIDrawItem item;
  // Points into `_focusStyle`, so the item is valid only while that style stays as it is.
  item.sprite = &_focusStyle.frame;
  item.canvasScale = rect._layout.canvasScale;
  const float padding = _focusStyle.padding * item.canvasScale;
  // The wider edge goes in first and the frame is drawn over it, leaving a rim. With padding 4,
  // edge width 2 and scale 1.5 they grow by 9 and 6 pixels.
  item.screenRect = Grown(rect.ScreenRect(), padding + _focusStyle.edgeWidth * item.canvasScale);
  item.color = _focusStyle.edge;
  out.push_back(item);
  item.screenRect = Grown(rect.ScreenRect(), padding);
  item.color = _focusStyle.color;
  out.push_back(item);
}

}  // namespace Engine
