#pragma once
// The common part of controls the user operates (button, toggle, slider, text input): the
// interactable flag and a state tint on a target graphic (normal, pressed, disabled).
// A control that is not interactable still receives the pointer (it is under the finger, after
// all) but ignores it, so a press on a disabled button does not fall through to what lies behind.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

class Graphic;
class UISystem;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }
  bool IsPressed() const { return _pressed; }

  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  UISystem* System() const;
  virtual void OnInteractableChanged() {}

 private:
  void ApplyTint();

  bool _interactable = true;
  bool _pressed = false;
  Ref<Graphic> _targetGraphic;
  ColorBlock _colors;
};

}  // namespace Engine
