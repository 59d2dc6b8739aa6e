#pragma once
// The rectangle of a user-interface element, placed relative to its parent element's rectangle
// (the nearest ancestor with a UIRect, or the canvas itself):
// - the anchors pick two points of the parent as fractions of its size (0,0 bottom left, 1,1 top
//   right); equal anchors pin the element to a point, spread anchors stretch it with the parent;
// - the size is the distance between the anchor points plus SizeDelta;
// - the pivot (fractions of the element's own size) is the point that sits at the anchors'
//   reference point (the anchors interpolated by the pivot) plus AnchoredPosition.
// The object's transform scale (x, y) scales the element and everything below it about its
// pivot; the transform's position and rotation play no part.
//
// Rectangles are computed by the UI system's layout pass (once a frame, before rendering) and on
// demand: reading one after a change lays out again first. A rectangle on the canvas's own object
// is the whole canvas.
#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect.h"

namespace Engine {

class Canvas;
class UISystem;

class UIRect : public Component {
 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 position);
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 sizeDelta);

  // Stretches the element over its parent, inset by the given margins (canvas units).
  void FillParent(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
  // Pins the element's pivot to one point of the parent with a fixed size.
  void PinTo(Vector2 anchor, Vector2 size, Vector2 offset = Vector2::Zero());

  // Canvas units, relative to the canvas's bottom-left corner.
  Rect CanvasRect() const;
  // Screen pixels, origin bottom left.
  Rect ScreenRect() const;
  // Moves the element so that its pivot lands on a screen point (a tag hanging over a unit).
  void SetScreenPosition(Vector2 screen);
  // The canvas the element was laid out on; nullptr when it is on none (or inactive).
  Canvas* GetCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class UISystem;
  // Written by the layout pass.
  struct Layout {
    Rect canvasRect;
    Rect screenRect;
    // Canvas-space frame of the parent: canvas point = origin + scale * parent-local point, where
    // the parent's own rectangle in its local coordinates is parentLocal.
    Vector2 parentOrigin;
    Vector2 parentScale{1.0f, 1.0f};
    Rect parentLocal;
    float canvasScale = 1.0f;
    Canvas* canvas = nullptr;
  };
  UISystem* System() const;
  void Changed();
  // The anchors' reference point in parent-local coordinates.
  Vector2 AnchorReference(const Rect& parentLocal) const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100.0f, 100.0f};
  Layout _layout;
};

}  // namespace Engine
