#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::uint8_t HandlerBits(Component& component) {
  if (!dynamic_cast<IPointerHandler*>(&component)) return 0;
  std::uint8_t bits = 0;
  if (dynamic_cast<IPointerDownHandler*>(&component)) bits |= 1;
  if (dynamic_cast<IPointerUpHandler*>(&component)) bits |= 2;
  if (dynamic_cast<IPointerClickHandler*>(&component)) bits |= 4;
  if (dynamic_cast<IBeginDragHandler*>(&component)) bits |= 8;
  if (dynamic_cast<IDragHandler*>(&component)) bits |= 16;
  if (dynamic_cast<IEndDragHandler*>(&component)) bits |= 32;
  return bits;
}

// Calls `call` on every active component of `target` implementing Handler, in component order.
// Components added by a handler wait for the next event.
template <class Handler, class Call>
void Send(SceneObject& target, Call call) {
  const Ref<SceneObject> alive(target);
  const std::size_t count = target.Components().size();
  for (std::size_t i = 0; i < count && alive && i < target.Components().size(); ++i) {
    Component* component = target.Components()[i].get();
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) call(*handler);
  }
}

}  // namespace

UISystem* UISystem::Of(const Component& component) { return component.GetWorld().TryGet<UISystem>(); }

// ---------------------------------------------------------------- settings

void UISystem::SetScreenSize(float width, float height) {
  if (!(width > 0.0f && height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) return;
  if (_screenSize == Vector2{width, height}) return;
  _screenSize = {width, height};
  InvalidateLayout();
}

void UISystem::SetSafeInsets(Insets insets) {
  auto clean = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
  const Insets cleaned{clean(insets.left), clean(insets.right), clean(insets.bottom), clean(insets.top)};
  if (cleaned == _safeInsets) return;
  _safeInsets = cleaned;
  InvalidateLayout();
}

void UISystem::SetDragThreshold(float pixels) {
  if (std::isfinite(pixels) && pixels >= 0.0f) _dragThreshold = pixels;
}

void UISystem::RegisterCanvas(Canvas& canvas) {
  _canvases.push_back(&canvas);
  MarkStructureDirty();
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
  std::erase(_canvases, &canvas);
  MarkStructureDirty();
}

// ---------------------------------------------------------------- structure and layout

void UISystem::EnsureLayout() {
  if (_structureDirty) {
    RebuildStructure();
  } else if (_laidOutVersion != _layoutVersion) {
    RunLayout();
  }
}

bool UISystem::Refresh() {
  if (!_structureDirty && _laidOutVersion == _layoutVersion) return false;
  EnsureLayout();
  return true;
}

void UISystem::RebuildStructure() {
  _structureDirty = false;
  _layout.clear();
  _handlerNodes.clear();
  _handlerComponents.clear();
  _entries.clear();

  _drawOrder.clear();
  for (Canvas* canvas : _canvases) {
    if (canvas->IsActiveAndEnabled()) _drawOrder.push_back(canvas);
  }
  // Insertion sort: stable, allocation-free, and there are only a handful of canvases.
  for (std::size_t i = 1; i < _drawOrder.size(); ++i) {
    Canvas* canvas = _drawOrder[i];
    std::size_t j = i;
    for (; j > 0 && _drawOrder[j - 1]->SortOrder() > canvas->SortOrder(); --j)
      _drawOrder[j] = _drawOrder[j - 1];
    _drawOrder[j] = canvas;
  }

  for (Canvas* canvas : _drawOrder) {
    LayoutNode root;
    root.canvas = canvas;
    root.transform = &canvas->GetTransform();
    _layout.push_back(root);
    Visit(canvas->GetSceneObject(), static_cast<int>(_layout.size()) - 1, -1, *canvas, true);
  }
  RunLayout();
}

void UISystem::Visit(SceneObject& object, int layoutParent, int handlerParent, Canvas& canvas, bool isRoot) {
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;

  UIRect* rect = nullptr;
  bool ownCanvas = false;
  const std::size_t firstHandler = _handlerComponents.size();
  std::uint8_t handlerBits = 0;
  const std::size_t firstGraphic = _entries.size();
  for (const auto& owned : object.Components()) {
    Component& component = *owned;
    if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
      if (graphic->IsActiveAndEnabled()) _entries.push_back({graphic, &object, 0, -1});
    } else if (auto* r = dynamic_cast<UIRect*>(&component)) {
      if (!rect && r->IsActiveAndEnabled()) rect = r;
      continue;
    } else if (dynamic_cast<Canvas*>(&component)) {
      ownCanvas = true;
      continue;
    }
    if (const std::uint8_t bits = HandlerBits(component)) {
      _handlerComponents.push_back({Ref<Component>(&component), bits});
      handlerBits |= bits;
    }
  }
  if (ownCanvas && !isRoot) {
    // A canvas of its own: it is laid out and drawn as a separate root.
    _entries.resize(firstGraphic);
    _handlerComponents.resize(firstHandler);
    return;
  }

  int layoutIndex = layoutParent;
  if (isRoot) {
    _layout[layoutParent].rect = rect;
  } else if (rect) {
    LayoutNode node;
    node.rect = rect;
    node.parent = layoutParent;
    node.canvas = &canvas;
    node.transform = &object.GetTransform();
    _layout.push_back(node);
    layoutIndex = static_cast<int>(_layout.size()) - 1;
  }

  int handlerIndex = handlerParent;
  if (handlerBits != 0) {
    HandlerNode node;
    node.object = &object;
    node.first = static_cast<std::uint32_t>(firstHandler);
    node.count = static_cast<std::uint32_t>(_handlerComponents.size() - firstHandler);
    node.parent = handlerParent;
    node.bits = handlerBits;
    _handlerNodes.push_back(node);
    handlerIndex = static_cast<int>(_handlerNodes.size()) - 1;
  }
  for (std::size_t i = firstGraphic; i < _entries.size(); ++i) {
    _entries[i].layout = layoutIndex;
    _entries[i].handlers = handlerIndex;
  }

  for (Transform* child : object.GetTransform().Children()) {
    Visit(child->GetSceneObject(), layoutIndex, handlerIndex, canvas, false);
  }
}

void UISystem::EnsureLayoutAbove(const Transform& rect) {
  if (!_structureDirty && _laidOutVersion != _layoutVersion && _onlyPlacements) {
    bool placedAbove = false;
    for (const Transform* t = rect.Parent(); t && !placedAbove; t = t->Parent())
      placedAbove =
          std::find(_placedSinceLayout.begin(), _placedSinceLayout.end(), t) != _placedSinceLayout.end();
    if (!placedAbove) return;
  }
  EnsureLayout();
}

void UISystem::NotePlacement(const Transform& rect) {
  const bool onlyPlaced = !_structureDirty && (_laidOutVersion == _layoutVersion || _onlyPlacements);
  InvalidateLayout();
  if (!onlyPlaced) return;
  _onlyPlacements = true;
  _placedSinceLayout.push_back(&rect);
}

namespace {

// One axis of the parent's rectangle, cut to the uncovered span [safeMin, safeMax] (canvas units,
// mapped into the parent's frame by its origin and scale). Left whole when the cut would leave
// nothing, or the frame is mirrored or flat.
void KeepClear(float& start, float& length, float origin, float scale, float safeMin, float safeMax) {
  if (!(scale > 0.0f)) return;
  const float lo = std::max(start, (safeMin - origin) / scale);
  const float hi = std::min(start + length, (safeMax - origin) / scale);
  if (!(hi > lo)) return;
  start = lo;
  length = hi - lo;
}

}  // namespace

// What an element is anchored in: its parent's rectangle, kept clear of the screen's covered
// edges on each axis where the element is pinned to a point (a top bar, a corner button).
// Stretched axes use the whole rectangle, so backgrounds still cover what is under a notch.
Rect UISystem::AnchoringRect(const LayoutNode& parent, const UIRect& rect) {
  Rect p = parent.local;
  if (rect._anchorMin.x == rect._anchorMax.x)
    KeepClear(p.x, p.width, parent.origin.x, parent.scale.x, parent.safeMin.x, parent.safeMax.x);
  if (rect._anchorMin.y == rect._anchorMax.y)
    KeepClear(p.y, p.height, parent.origin.y, parent.scale.y, parent.safeMin.y, parent.safeMax.y);
  return p;
}

void UISystem::RunLayout() {
  _laidOutVersion = _layoutVersion;
  _onlyPlacements = false;
  _placedSinceLayout.clear();
  for (LayoutNode& node : _layout) {
    UIRect::Layout result;
    if (node.parent < 0) {
      const float scale = node.canvas->ScaleFactorFor(_screenSize);
      node.canvasScale = scale;
      node.origin = Vector2::Zero();
      node.scale = Vector2::One();
      node.local = Rect(0.0f, 0.0f, _screenSize.x / scale, _screenSize.y / scale);
      node.canvasRect = node.local;
      const float unbounded = std::numeric_limits<float>::infinity();
      const Insets& in = _safeInsets;
      node.safeMin = {in.left > 0.0f ? in.left / scale : -unbounded, in.bottom > 0.0f ? in.bottom / scale : -unbounded};
      node.safeMax = {in.right > 0.0f ? node.local.width - in.right / scale : unbounded,
                      in.top > 0.0f ? node.local.height - in.top / scale : unbounded};
      result.parentLocal = node.local;
    } else {
      const LayoutNode& parent = _layout[node.parent];
      const UIRect& rect = *node.rect;
      node.safeMin = parent.safeMin;
      node.safeMax = parent.safeMax;
      const Rect p = AnchoringRect(parent, rect);
      const Vector2 lo{p.x + rect._anchorMin.x * p.width, p.y + rect._anchorMin.y * p.height};
      const Vector2 hi{p.x + rect._anchorMax.x * p.width, p.y + rect._anchorMax.y * p.height};
      const Vector2 size{std::max(0.0f, hi.x - lo.x + rect._sizeDelta.x),
                         std::max(0.0f, hi.y - lo.y + rect._sizeDelta.y)};
      const Vector2 pivotAt = rect.AnchorReference(p) + rect._anchoredPosition;
      const Vector3 own = node.transform->LocalScale();
      node.canvasScale = parent.canvasScale;
      node.origin = parent.origin + Vector2{parent.scale.x * pivotAt.x, parent.scale.y * pivotAt.y};
      node.scale = {parent.scale.x * own.x, parent.scale.y * own.y};
      node.local = Rect(-rect._pivot.x * size.x, -rect._pivot.y * size.y, size.x, size.y);
      const Vector2 a = node.origin + Vector2{node.scale.x * node.local.x, node.scale.y * node.local.y};
      const Vector2 b =
          node.origin + Vector2{node.scale.x * node.local.XMax(), node.scale.y * node.local.YMax()};
      node.canvasRect = Rect::FromCorners(a, b);
      node.turn = parent.turn;
      if (const Quaternion q = node.transform->LocalRotation(); q.w < 1.0f) {
        const float degrees = node.transform->LocalEulerAngles().z;
        node.turn = parent.turn.After(UITurn::About(node.origin * node.canvasScale, degrees));
      }
      result.parentOrigin = parent.origin;
      result.parentScale = parent.scale;
      result.parentLocal = p;
    }
    node.screenRect = node.canvasRect.Scaled(node.canvasScale);
    if (node.rect) {
      result.canvasRect = node.canvasRect;
      result.screenRect = node.screenRect;
      result.canvasScale = node.canvasScale;
      result.canvas = node.canvas;
      node.rect->_layout = result;
    }
  }
}

// ---------------------------------------------------------------- queries

int UISystem::RaycastIndex(Vector2 screen) const {
  for (int i = static_cast<int>(_entries.size()) - 1; i >= 0; --i) {
    const Entry& entry = _entries[i];
    if (!entry.graphic->RaycastTarget() || !entry.graphic->IsActiveAndEnabled()) continue;
    if (_layout[entry.layout].screenRect.Contains(screen)) return i;
  }
  return -1;
}

SceneObject* UISystem::Raycast(Vector2 screen) {
  EnsureLayout();
  return HitObject(RaycastIndex(screen));
}

std::optional<Rect> UISystem::VisibleElementRect(std::string_view name) {
  EnsureLayout();
  const Rect screen(0.0f, 0.0f, _screenSize.x, _screenSize.y);
  // Layout nodes are in draw order, so the last match is the one on top.
  for (auto node = _layout.rbegin(); node != _layout.rend(); ++node) {
    if (!node->rect || !node->rect->IsActiveAndEnabled()) continue;
    const SceneObject& object = node->rect->GetSceneObject();
    if (object.Name() != name || !object.ActiveInHierarchy()) continue;
    const Rect& r = node->screenRect;
    const bool onScreen = r.width > 0.0f && r.height > 0.0f && r.x < screen.XMax() && r.XMax() > screen.x &&
                          r.y < screen.YMax() && r.YMax() > screen.y;
    if (onScreen) return r;
  }
  return std::nullopt;
}

SceneObject* UISystem::NearestHandler(int entry, std::uint8_t bits) const {
  if (entry < 0) return nullptr;
  for (int n = _entries[entry].handlers; n >= 0; n = _handlerNodes[n].parent) {
    const HandlerNode& node = _handlerNodes[n];
    if ((node.bits & bits) == 0) continue;
    for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
      const HandlerComponent& h = _handlerComponents[i];
      if ((h.bits & bits) == 0) continue;
      if (const Component* c = h.component.Get(); c && c->IsActiveAndEnabled()) return node.object;
    }
  }
  return nullptr;
}

void UISystem::CollectDrawList(std::vector<UIDrawItem>& out) {
  EnsureLayout();
  out.clear();
  for (const Entry& entry : _entries) {
    const Graphic& graphic = *entry.graphic;
    if (!graphic.IsActiveAndEnabled()) continue;
    UIDrawItem item;
    item.color = graphic.DrawColor();
    if (item.color.a <= 0.0f) continue;
    const LayoutNode& node = _layout[entry.layout];
    item.screenRect = node.screenRect;
    item.canvasScale = node.canvasScale;
    item.turn = node.turn;
    item.source = &graphic;
    if (graphic.Describe(item)) out.push_back(item);
  }
  AddFocusFrame(out);
}

// ---------------------------------------------------------------- frame hooks

void UISystem::RouteInput() {
  _input._backPressed = false;
  if (_queue.Empty()) return;
  _queue.TakeAll(_routing);
  for (const InputEvent& event : _routing) {
    // Handlers of the previous event may have changed the interface.
    EnsureLayout();
    std::visit([this](const auto& e) { Handle(e); }, event);
  }
  _routing.clear();
}

void UISystem::LateFrame(float deltaTime) {
  _clock += deltaTime;
  // An element's turn and scale are read from its transform, which tells the interface nothing, so
  // the layout is run once a frame in any case; the element tree is only rebuilt when it changed.
  InvalidateLayout();
  EnsureLayout();
  if (TextInput* focused = _focused.Get()) focused->UpdateCaret(_clock);
}

void UISystem::ObjectDestroyed(SceneObject& /*object*/) { MarkStructureDirty(); }

namespace {

bool IsInterfaceElement(SceneObject& object) {
  return object.GetComponent<UIRect>() != nullptr || object.GetComponent<Canvas>() != nullptr;
}

}  // namespace

// Runners and items change parents all through a race; only a move into, out of or of a
// canvas's tree asks for a new structure. Canvases are few, so this looks at no components.
void UISystem::ObjectReparented(SceneObject& object, Transform* oldParent) {
  if (_structureDirty) return;
  const auto underCanvas = [this](const Transform* t) {
    for (; t; t = t->Parent()) {
      for (const Canvas* canvas : _canvases) {
        if (&canvas->GetTransform() == t) return true;
      }
    }
    return false;
  };
  bool holdsCanvas = false;
  for (const Canvas* canvas : _canvases)
    holdsCanvas = holdsCanvas || canvas->GetTransform().IsChildOf(object.GetTransform());
  if (holdsCanvas || underCanvas(object.GetTransform().Parent()) || underCanvas(oldParent))
    MarkStructureDirty();
}

// A handler added to an existing element (a button made at run time, say) must be found.
void UISystem::ComponentAttached(Component& component) {
  if (!_structureDirty && IsInterfaceElement(component.GetSceneObject())) MarkStructureDirty();
}

// ---------------------------------------------------------------- focus

void UISystem::Focus(TextInput& input) {
  if (_focused.Get() == &input) return;
  ClearFocus();
  _focused = &input;
  input.Focused(_clock);
}

void UISystem::ClearFocus() {
  TextInput* input = _focused.Get();
  _focused = nullptr;
  if (input) input->Blurred(true);
}

void UISystem::DropFocus(TextInput& input) {
  if (_focused.Get() != &input) return;
  _focused = nullptr;
  input.Blurred(false);
}

// ---------------------------------------------------------------- pointer routing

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
    Refresh();
  }
  int hit = RaycastIndex(event.position);
  if (TextInput* focused = _focused.Get()) {
    if (NearestHandler(hit, ClickBit) != &focused->GetSceneObject()) {
      ClearFocus();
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
  const Vector2 delta = position - _press.position;
  _press.position = position;
  _input._pointerPosition = position;
  if (!_press.dragging) {
    SceneObject* target = _press.dragHandler.Get();
    if (!target) return;
    if ((position - _press.pressPosition).SqrMagnitude() < _dragThreshold * _dragThreshold) return;
    _press.dragging = true;
    if (_press.clickHandler != _press.dragHandler) _press.clickEligible = false;
    const PointerEventData data = EventData(_press, delta, nullptr);
    Send<IBeginDragHandler>(*target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  if (SceneObject* target = _press.dragHandler.Get()) {
    const PointerEventData data = EventData(_press, delta, nullptr);
    Send<IDragHandler>(*target, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void UISystem::Handle(const PointerUp& event) {
  if (!_press.down || event.pointerId != _press.id) return;
  if (Finite(event.position) && event.position != _press.position) {
    MovePressed(event.position);  // the drag sees where the pointer ended
    Refresh();
  }
  // Released before any handler runs, so handlers that poll see the pointer up.
  const Press press = std::move(_press);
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
    if (target && target == press.clickHandler.Get()) {
      const PointerEventData data = EventData(press, Vector2::Zero(), HitObject(hit));
      Send<IPointerClickHandler>(*target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
  }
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

// ---------------------------------------------------------------- keys and text

void UISystem::Handle(const TextTyped& event) {
  if (TextInput* input = _focused.Get()) input->Insert(event.text);
}

void UISystem::Handle(const KeyBack& /*event*/) {
  if (_focused) {
    ClearFocus();
  } else {
    _input._backPressed = true;
    PressControl(_backControl.Get());
  }
}

void UISystem::Handle(const KeyBackspace& /*event*/) {
  if (TextInput* input = _focused.Get()) input->Backspace();
}

void UISystem::Handle(const KeyDelete& /*event*/) {
  if (TextInput* input = _focused.Get()) input->DeleteForward();
}

void UISystem::Handle(const KeyEnter& /*event*/) {
  if (_focused) {
    ClearFocus();
    return;
  }
  _focusShown = true;
  PressControl(_selected.Get());
}

void UISystem::Handle(const KeySpace& /*event*/) {
  if (_focused) return;  // the space arrives as text
  _focusShown = true;
  PressControl(_selected.Get());
}

void UISystem::Handle(const KeyLeft& /*event*/) {
  if (TextInput* input = _focused.Get()) input->MoveCaret(-1);
}

void UISystem::Handle(const KeyRight& /*event*/) {
  if (TextInput* input = _focused.Get()) input->MoveCaret(1);
}

void UISystem::Handle(const KeyHome& /*event*/) {
  if (TextInput* input = _focused.Get()) input->CaretToStart();
}

void UISystem::Handle(const KeyEnd& /*event*/) {
  if (TextInput* input = _focused.Get()) input->CaretToEnd();
}

// ---------------------------------------------------------------- keyboard focus

namespace {

// Reading order; a strict weak order, so that equal centres keep the tree's order.
bool ReadsBefore(Vector2 a, Vector2 b) {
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
    if (auto* selectable = dynamic_cast<Selectable*>(component); selectable && !selectable->Interactable())
      return false;
    clickable = clickable || dynamic_cast<IPointerClickHandler*>(component) != nullptr;
  }
  const auto* rect = control.GetComponent<UIRect>();
  if (!clickable || !rect || !rect->IsActiveAndEnabled()) return false;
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
  _focusShown = true;
  const std::vector<SceneObject*> controls = FocusableControls();
  if (controls.empty()) return;
  const auto at = std::find(controls.begin(), controls.end(), _selected.Get());
  const int count = static_cast<int>(controls.size());
  int index = 0;
  if (at == controls.end()) {
    index = step > 0 ? 0 : count - 1;
  } else {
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
    if (along < 1.0f) continue;
    // Sideways distance counts double, so the control straight ahead wins over a nearer one off
    // to the side.
    const float across = std::fabs(to.x * way.y - to.y * way.x);
    const float score = along + 2.0f * across;
    if (!best || score < bestScore) {
      best = control;
      bestScore = score;
    }
  }
  if (best) _selected = best;
}

void UISystem::PressControl(SceneObject* control) {
  if (!control || !IsFocusable(*control)) return;
  PointerEventData data;
  data.pointerId = KeyboardPointer;
  data.position = control->GetComponent<UIRect>()->ScreenRect().Center();
  data.pressPosition = data.position;
  data.pressObject = control;
  data.hitObject = control;
  Send<IPointerClickHandler>(*control, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void UISystem::AddFocusFrame(std::vector<UIDrawItem>& out) {
  if (!IsFocusShown()) return;
  const UIRect& rect = *_selected->GetComponent<UIRect>();
  UIDrawItem item;
  item.sprite = &_focusStyle.frame;
  item.canvasScale = rect._layout.canvasScale;
  const float padding = _focusStyle.padding * item.canvasScale;
  item.screenRect = Grown(rect.ScreenRect(), padding + _focusStyle.edgeWidth * item.canvasScale);
  item.color = _focusStyle.edge;
  out.push_back(item);
  item.screenRect = Grown(rect.ScreenRect(), padding);
  item.color = _focusStyle.color;
  out.push_back(item);
}

void UISystem::Handle(const DirectionDown& event) {
  // An edited field has the arrows for its caret and WASD as letters.
  if (_focused) return;
  _input.SetHeld(event.direction, true);
  if (!_directionsSteer) MoveFocus(event.direction);
}

void UISystem::Handle(const DirectionUp& event) { _input.SetHeld(event.direction, false); }

void UISystem::Handle(const FocusNext& /*event*/) {
  ClearFocus();
  StepFocus(1);
}

void UISystem::Handle(const FocusPrevious& /*event*/) {
  ClearFocus();
  StepFocus(-1);
}

void UISystem::Handle(const StickMoved& event) {
  if (!Finite(event.value)) return;
  const float length = event.value.Magnitude();
  _input._stick = length > 1.0f ? event.value / length : event.value;
}

}  // namespace Engine
