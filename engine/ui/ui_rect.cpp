/*
 * Stores the placement of an element and converts between it and the screen. Setters drop
 * non-finite input, which would otherwise spread through the layout to the children, and then mark
 * the layout as out of date. Rectangle getters bring the layout up to date before they read the
 * cached result.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>

#include "engine/ui/ui_system.h"

namespace Engine {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

UISystem* UIRect::System() const { return UISystem::Of(*this); }

void UIRect::Changed() {
  if (UISystem* ui = System()) ui->InvalidateLayout();
}

void UIRect::SetAnchorMin(Vector2 anchor) {
  if (!Finite(anchor)) return;
  _anchorMin = anchor;
  Changed();
}

void UIRect::SetAnchorMax(Vector2 anchor) {
  if (!Finite(anchor)) return;
  _anchorMax = anchor;
  Changed();
}

void UIRect::SetAnchors(Vector2 min, Vector2 max) {
  if (!Finite(min) || !Finite(max)) return;
  _anchorMin = min;
  _anchorMax = max;
  Changed();
}

void UIRect::SetPivot(Vector2 pivot) {
  if (!Finite(pivot)) return;
  _pivot = pivot;
  Changed();
}

void UIRect::SetAnchoredPosition(Vector2 position) {
  if (!Finite(position)) return;
  _anchoredPosition = position;
  Changed();
}

void UIRect::SetSizeDelta(Vector2 sizeDelta) {
  if (!Finite(sizeDelta)) return;
  _sizeDelta = sizeDelta;
  Changed();
}

void UIRect::FillParent(float left, float bottom, float right, float top) {
  _anchorMin = {0.0f, 0.0f};
  _anchorMax = {1.0f, 1.0f};
  // With a left margin of 10, a right margin of 30 and a pivot of 0.5, the width delta is -40 and
  // the x position is 5 - 15 = -10.
  _sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot's reference point is the anchors interpolated by the pivot, so the offset that
  // leaves the requested margins depends on it.
  _anchoredPosition = {left * (1.0f - _pivot.x) - right * _pivot.x,
                       bottom * (1.0f - _pivot.y) - top * _pivot.y};
  Changed();
}

void UIRect::PinTo(Vector2 anchor, Vector2 size, Vector2 offset) {
  _anchorMin = anchor;
  _anchorMax = anchor;
  _sizeDelta = size;
  _anchoredPosition = offset;
  Changed();
}

Rect UIRect::CanvasRect() const {
  if (UISystem* ui = System()) ui->EnsureLayout();
  return _layout.canvasRect;
}

Rect UIRect::ScreenRect() const {
  if (UISystem* ui = System()) ui->EnsureLayout();
  return _layout.screenRect;
}

Canvas* UIRect::GetCanvas() const {
  if (UISystem* ui = System()) ui->EnsureLayout();
  return _layout.canvas;
}

// The layout pass and SetScreenPosition share this, so that one undoes the other exactly. Anchors
// 0 and 1 over a parent 200 wide starting at 0 give 50 for a pivot of 0.25.
Vector2 UIRect::AnchorReference(const Rect& parentLocal) const {
  const Vector2 lo{parentLocal.x + _anchorMin.x * parentLocal.width,
                   parentLocal.y + _anchorMin.y * parentLocal.height};
  const Vector2 hi{parentLocal.x + _anchorMax.x * parentLocal.width,
                   parentLocal.y + _anchorMax.y * parentLocal.height};
  return {lo.x + (hi.x - lo.x) * _pivot.x, lo.y + (hi.y - lo.y) * _pivot.y};
}

void UIRect::SetScreenPosition(Vector2 screen) {
  if (!Finite(screen)) return;
  UISystem* ui = System();
  // Only the parent's frame is needed here, and the element's own position does not affect it.
  if (ui) ui->EnsureLayoutAbove(GetTransform());
  const Layout& l = _layout;
  if (l.canvasScale <= 0.0f || l.parentScale.x == 0.0f || l.parentScale.y == 0.0f) return;
  const Vector2 canvasPoint = screen / l.canvasScale;
  // Runs the layout backwards: pixel 300 at a canvas scale of 2 is canvas point 150, and with a
  // parent origin of 50 and a parent scale of 2 it is 50 in the parent. A zero scale has no
  // inverse and was turned away above.
  const Vector2 local{(canvasPoint.x - l.parentOrigin.x) / l.parentScale.x,
                      (canvasPoint.y - l.parentOrigin.y) / l.parentScale.y};
  const Vector2 anchored = local - AnchorReference(l.parentLocal);
  if (!Finite(anchored)) return;
  _anchoredPosition = anchored;
  if (ui) ui->NotePlacement(GetTransform());
}

void UIRect::OnEnable() {
  if (UISystem* ui = System()) ui->MarkStructureDirty();
}

void UIRect::OnDisable() {
  if (UISystem* ui = System()) ui->MarkStructureDirty();
}

void UIRect::OnDestroy() {
  if (UISystem* ui = System()) ui->MarkStructureDirty();
}

}  // namespace Engine
