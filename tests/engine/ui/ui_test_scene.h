#pragma once
// The least interface a UI test needs: a world with one canvas, helpers that place elements by
// their bottom-left corner in canvas units, and a component that records the pointer events it
// receives.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace Engine {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

inline bool NearPoint(Vector2 a, Vector2 b) {
  const float eps = 1e-2f;
  return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
}
inline bool NearRect(const Rect& a, const Rect& b) {
  return NearPoint(a.Min(), b.Min()) && NearPoint(a.Size(), b.Size());
}

struct PointerRecord {
  std::string what;  // "name:Down", "name:Click", ...
  PointerEventData data;
};

// Implements every pointer interface and writes what it gets into a shared log.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  explicit PointerLog(std::vector<PointerRecord>& log) : _log(log) {}
  void OnPointerDown(const PointerEventData& d) override { Note("Down", d); }
  void OnPointerUp(const PointerEventData& d) override { Note("Up", d); }
  void OnPointerClick(const PointerEventData& d) override { Note("Click", d); }
  void OnBeginDrag(const PointerEventData& d) override { Note("BeginDrag", d); }
  void OnDrag(const PointerEventData& d) override { Note("Drag", d); }
  void OnEndDrag(const PointerEventData& d) override { Note("EndDrag", d); }

 private:
  void Note(const char* what, const PointerEventData& d) { _log.push_back({Name() + ":" + what, d}); }
  std::vector<PointerRecord>& _log;
};

// Only the drag interfaces, as a touch area that steers would.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  explicit DragOnly(std::vector<PointerRecord>& log) : _log(log) {}
  void OnBeginDrag(const PointerEventData& d) override { _log.push_back({Name() + ":BeginDrag", d}); }
  void OnDrag(const PointerEventData& d) override { _log.push_back({Name() + ":Drag", d}); }
  void OnEndDrag(const PointerEventData& d) override { _log.push_back({Name() + ":EndDrag", d}); }

 private:
  std::vector<PointerRecord>& _log;
};

// Press, release and click only, as a button would.
class ClickOnly : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  explicit ClickOnly(std::vector<PointerRecord>& log) : _log(log) {}
  void OnPointerDown(const PointerEventData& d) override { _log.push_back({Name() + ":Down", d}); }
  void OnPointerUp(const PointerEventData& d) override { _log.push_back({Name() + ":Up", d}); }
  void OnPointerClick(const PointerEventData& d) override { _log.push_back({Name() + ":Click", d}); }

 private:
  std::vector<PointerRecord>& _log;
};

struct UiScene {
  World world;
  UISystem& ui = world.Get<UISystem>();
  SceneObject& canvasObject = world.ActiveScene().CreateObject("canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  std::vector<PointerRecord> log;

  // An object with a rectangle whose bottom-left corner sits at `area`'s corner in its parent.
  SceneObject& Box(const std::string& name, Rect area, SceneObject* parent = nullptr) {
    SceneObject& o = world.ActiveScene().CreateObject(name, parent ? parent : &canvasObject);
    UIRect& rect = o.AddComponent<UIRect>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition(area.Min());
    rect.SetSizeDelta(area.Size());
    return o;
  }
  // A box with an image (a raycast target).
  SceneObject& Panel(const std::string& name, Rect area, SceneObject* parent = nullptr) {
    SceneObject& o = Box(name, area, parent);
    o.AddComponent<Image>();
    return o;
  }
  // A panel that records its pointer events.
  SceneObject& Target(const std::string& name, Rect area, SceneObject* parent = nullptr) {
    SceneObject& o = Panel(name, area, parent);
    o.AddComponent<PointerLog>(log);
    return o;
  }
  SceneObject& Canvas2(const std::string& name, int sortOrder) {
    SceneObject& o = world.ActiveScene().CreateObject(name);
    o.AddComponent<Canvas>().SetSortOrder(sortOrder);
    return o;
  }

  void Push(InputEvent event) { ui.GetInputQueue().Push(std::move(event)); }
  void Frame() { world.RunFrame(1.0f / 60.0f); }
  void Tap(Vector2 p, int id = 0) {
    Push(PointerDown{id, p});
    Push(PointerUp{id, p});
    Frame();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& r : log) out.push_back(r.what);
    return out;
  }
  using Strings = std::vector<std::string>;
};

}  // namespace Engine
