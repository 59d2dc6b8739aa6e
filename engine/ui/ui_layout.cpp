/*
 * Turns the object tree under each active canvas into flat lists, then computes rectangles from
 * them. RebuildStructure sorts the canvases and lets Visit record layout nodes, graphics and
 * pointer handlers, linked by index; RunLayout then fills in the nodes in one pass. A change of
 * structure needs both steps, while a change of placement needs only the second, which a version
 * number detects. Results are copied into each UIRect, so EnsureLayout has to run before anyone
 * reads them. NotePlacement and EnsureLayoutAbove let a reader skip a layout that cannot affect
 * what it is anchored in.
 */
#include "engine/ui/ui_system.h"

// The element tree under the canvases, and the layout of its rectangles on the screen.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

namespace {

// The six kinds are tested once, when the structure is built, so later searches can compare bits
// instead of casting.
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

}  // namespace

void UISystem::EnsureLayout() {
  if (_structureDirty) {
    // Ends in RunLayout itself, so the version need not be checked as well.
    RebuildStructure();
  } else if (_laidOutVersion != _layoutVersion) {
    RunLayout();
  }
}

bool UISystem::Refresh() {
  // The result tells the caller whether anything was laid out anew.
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
    // Sort orders 2, 0, 2 become 0, 2, 2. The strict comparison stops at an equal order, so the
    // two canvases with 2 keep their sequence.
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
    // Added before its descendants, as every node is. RunLayout relies on parents standing earlier
    // in the list, and indices stay valid when the vector grows where pointers would not.
    _layout.push_back(root);
    Visit(canvas->GetSceneObject(), static_cast<int>(_layout.size()) - 1, -1, *canvas, true);
  }
  RunLayout();
}

void UISystem::Visit(SceneObject& object, int layoutParent, int handlerParent, Canvas& canvas, bool isRoot) {
  // Returning here leaves out the whole subtree, not only this object.
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;

  UIRect* rect = nullptr;
  bool ownCanvas = false;
  // These two sizes mark where the object's own records begin. They give its range of handlers,
  // and let a nested canvas take back what was added before it was recognised.
  const std::size_t firstHandler = _handlerComponents.size();
  std::uint8_t handlerBits = 0;
  const std::size_t firstGraphic = _entries.size();
  for (const auto& owned : object.Components()) {
    Component& component = *owned;
    if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
      // The layout and handler indices are placeholders until all components have been seen, since
      // the UIRect may come after the graphic.
      if (graphic->IsActiveAndEnabled()) _entries.push_back({graphic, &object, 0, -1});
    } else if (auto* r = dynamic_cast<UIRect*>(&component)) {
      if (!rect && r->IsActiveAndEnabled()) rect = r;
      continue;
    } else if (dynamic_cast<Canvas*>(&component)) {
      ownCanvas = true;
      continue;
    }
    // Graphics reach this test too, so a component can both draw and handle pointers.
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

  // An object without a UIRect adds no node; its graphics and children use the nearest one above.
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

  // Handlers are linked in the same way, to the nearest ancestor that has some, skipping objects
  // in between.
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

  // Children follow their parent's graphics in `_entries`, sibling after sibling.
  for (Transform* child : object.GetTransform().Children()) {
    Visit(child->GetSceneObject(), layoutIndex, handlerIndex, canvas, false);
  }
}

void UISystem::EnsureLayoutAbove(const Transform& rect) {
  // When nothing but placements is pending, only one on an ancestor can change the rectangle this
  // element is anchored in. A moved sibling, or the element itself, leaves it as it was, and the
  // layout can wait.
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
  // Worked out before InvalidateLayout, from the state left by earlier calls. If another kind of
  // change is already pending, the list of placed elements would be incomplete, so none is
  // recorded.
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
  // Written as a negated test so that NaN is turned away too, before the divisions.
  if (!(scale > 0.0f)) return;
  // For a span from 0 to 100 with origin 0, scale 2 and safeMin 20, the start moves to 10 and the
  // length becomes 90.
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
  // The pending placements are forgotten together with the version, as this pass takes in all of
  // them.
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
      // A 1920 by 1080 screen at scale 2 is 960 by 540 canvas units.
      node.local = Rect(0.0f, 0.0f, _screenSize.x / scale, _screenSize.y / scale);
      node.canvasRect = node.local;
      const float unbounded = std::numeric_limits<float>::infinity();
      const Insets& in = _safeInsets;
      // An edge without an inset gets an infinite bound, so a parent reaching past the screen is
      // not cut there. A right inset of 60 pixels at scale 2 and width 960 puts the bound at 930.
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
      // Pinned axes have equal anchors, so the size is `_sizeDelta` alone. Stretched ones add it
      // to the span: 400 wide with -20 gives 380. A negative result becomes 0.
      const Vector2 size{std::max(0.0f, hi.x - lo.x + rect._sizeDelta.x),
                         std::max(0.0f, hi.y - lo.y + rect._sizeDelta.y)};
      const Vector2 pivotAt = rect.AnchorReference(p) + rect._anchoredPosition;
      const Vector3 own = node.transform->LocalScale();
      node.canvasScale = parent.canvasScale;
      node.origin = parent.origin + Vector2{parent.scale.x * pivotAt.x, parent.scale.y * pivotAt.y};
      node.scale = {parent.scale.x * own.x, parent.scale.y * own.y};
      // Local coordinates have their zero at the pivot: a width of 100 with pivot 0.5 runs from
      // -50 to 50.
      node.local = Rect(-rect._pivot.x * size.x, -rect._pivot.y * size.y, size.x, size.y);
      const Vector2 a = node.origin + Vector2{node.scale.x * node.local.x, node.scale.y * node.local.y};
      const Vector2 b =
          node.origin + Vector2{node.scale.x * node.local.XMax(), node.scale.y * node.local.YMax()};
      // Built from corners because a negative scale swaps which of them is left or lower.
      node.canvasRect = Rect::FromCorners(a, b);
      // Nodes are kept between layouts, so the turn of the last pass must be overwritten even when
      // there is no rotation now.
      node.turn = parent.turn;
      if (const Quaternion q = node.transform->LocalRotation(); q.w < 1.0f) {
        const float degrees = node.transform->LocalEulerAngles().z;
        // The pivot is converted to pixels, the unit of turns. The element's own turn is applied
        // first, then its parent's.
        node.turn = parent.turn.After(UITurn::About(node.origin * node.canvasScale, degrees));
      }
      result.parentOrigin = parent.origin;
      result.parentScale = parent.scale;
      // The rectangle after KeepClear, so it is the one the anchors were really measured in.
      result.parentLocal = p;
    }
    node.screenRect = node.canvasRect.Scaled(node.canvasScale);
    // A canvas object without an enabled UIRect has a root node but nowhere to store the result.
    if (node.rect) {
      result.canvasRect = node.canvasRect;
      result.screenRect = node.screenRect;
      result.canvasScale = node.canvasScale;
      result.canvas = node.canvas;
      node.rect->_layout = result;
    }
  }
}

}  // namespace Engine
