/*
 * Answers questions about the screen from the flat lists that the structure and layout passes
 * leave behind. Raycast, VisibleElementRect and CollectDrawList bring the layout up to date first.
 * RaycastIndex and NearestHandler do not: their callers must have done so, and must drop an entry
 * index once the lists are rebuilt.
 */
#include "engine/ui/ui_system.h"

// What is where on the screen: raycasts, named elements, handlers above a hit, the draw list.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

// Walks the draw order backwards, so the first match is the topmost element; -1 means nothing was
// hit.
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
    // Strict comparisons leave out empty rectangles and ones that only touch an edge: on a screen
    // 1080 wide, x = 1080 is off screen. A match that is off screen does not stop the search, and
    // the rectangle returned is not clipped.
    const bool onScreen = r.width > 0.0f && r.height > 0.0f && r.x < screen.XMax() && r.XMax() > screen.x &&
                          r.y < screen.YMax() && r.YMax() > screen.y;
    if (onScreen) return r;
  }
  return std::nullopt;
}

// Any one of the requested bits is enough: AnyDragBits is 8 + 16 + 32 = 56, so a component with
// only DragBit (16) matches.
SceneObject* UISystem::NearestHandler(int entry, std::uint8_t bits) const {
  if (entry < 0) return nullptr;
  for (int n = _entries[entry].handlers; n >= 0; n = _handlerNodes[n].parent) {
    const HandlerNode& node = _handlerNodes[n];
    if ((node.bits & bits) == 0) continue;
    for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
      const HandlerComponent& h = _handlerComponents[i];
      if ((h.bits & bits) == 0) continue;
      // A destroyed or disabled component does not count, so the climb goes on to the next
      // ancestor instead of stopping here.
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
    // Fully transparent graphics are not drawn, yet RaycastIndex does not look at alpha, so they
    // can still take a press.
    if (item.color.a <= 0.0f) continue;
    const LayoutNode& node = _layout[entry.layout];
    item.screenRect = node.screenRect;
    item.canvasScale = node.canvasScale;
    item.turn = node.turn;
    item.source = &graphic;
    if (graphic.Describe(item)) out.push_back(item);
  }
  // Comes last so that what it appends is drawn over every element.
  AddFocusFrame(out);
}

}  // namespace Engine
