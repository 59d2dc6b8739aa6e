#include "engine/ui/ui_system.h"

// The system's settings, its canvases and its frame hooks. The rest of its work has a file each:
// ui_layout.cpp, ui_queries.cpp, ui_pointer_routing.cpp, ui_keys.cpp and ui_focus.cpp.
#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

UISystem* UISystem::Of(const Component& component) { return component.GetWorld().TryGet<UISystem>(); }

void UISystem::SetScreenSize(float width, float height) {
  // Written as a negated test so that NaN, which fails every comparison, is refused as well.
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

void UISystem::RouteInput() {
  // Cleared even when no events wait, so a back press can be polled only until the next call.
  _input._backPressed = false;
  if (_queue.Empty()) return;
  // The events are moved to a list of their own, so one queued by a handler does not disturb the
  // loop.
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
  // A rebuild is already due, so the search through the ancestors would change nothing.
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
  // Both parents matter: joining a canvas needs new nodes, and leaving one leaves nodes behind
  // that must go.
  if (holdsCanvas || underCanvas(object.GetTransform().Parent()) || underCanvas(oldParent))
    MarkStructureDirty();
}

// A handler added to an existing element (a button made at run time, say) must be found.
void UISystem::ComponentAttached(Component& component) {
  if (!_structureDirty && IsInterfaceElement(component.GetSceneObject())) MarkStructureDirty();
}

}  // namespace Engine
