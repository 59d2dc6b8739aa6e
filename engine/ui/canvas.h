#pragma once
// The root of a user interface drawn over the whole screen. Elements are the objects below it
// that carry a UIRect; they are laid out in canvas units against a reference resolution and
// scaled to the real screen.
//
// Scaling matches the screen's width and height in the proportion MatchWidthOrHeight (0: width
// only, 1: height only), averaged logarithmically. The default 0.5 keeps a layout made for
// 1080x1920 usable on both taller phones and wider tablets, where matching one side alone would
// push elements off the other.
//
// Canvases draw in ascending sort order; of two with the same order, the one created later is on
// top. A canvas below another canvas is a root of its own (it still covers the whole screen).
#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace Engine {

class UISystem;

class Canvas : public Component {
 public:
  static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

  Vector2 ReferenceResolution() const { return _referenceResolution; }
  // Both sides must be positive; anything else is ignored.
  void SetReferenceResolution(Vector2 resolution);
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order);

  // Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  // The canvas in canvas units: the screen divided by the scale factor.
  Vector2 Size() const;
  Vector2 ScreenToCanvas(Vector2 screen) const { return screen / ScaleFactor(); }
  Vector2 CanvasToScreen(Vector2 point) const { return point * ScaleFactor(); }

  // The scale factor for any screen, reference and match.
  static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  UISystem* System() const;

  Vector2 _referenceResolution = DefaultReferenceResolution;
  float _match = 0.5f;
  int _sortOrder = 0;
};

}  // namespace Engine
