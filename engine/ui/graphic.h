#pragma once
// A visible element: it has a colour, may be hit by the pointer (raycast target), and describes
// itself to the renderer. Image and Text are the kinds the renderer knows.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/ui_draw_item.h"

namespace Engine {

class UISystem;

class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // Set by controls to show their state (pressed, disabled); multiplies the colour.
  Color Tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }
  Color DrawColor() const { return _color * _tint; }

  // Whether the pointer can hit this element. A hit element takes the event even when nothing
  // on it handles the event, which is how a full-screen cover blocks everything below it.
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  // Fills the kind-specific members of the item; returns false when there is nothing to draw.
  virtual bool Describe(UIDrawItem& item) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}
  UISystem* System() const;

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _raycastTarget;
};

}  // namespace Engine
