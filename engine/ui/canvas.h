#pragma once
// The root of a user interface drawn over the whole screen. Elements are the objects below it
// that carry a UIRect; they are laid out in canvas units against a reference resolution and
// scaled to the real screen.
//
// Scaling, by default, fits the whole reference resolution on the screen: the scale factor is the
// smaller of width / 1080 and height / 1920, so on a taller phone the canvas is 1080 units wide
// and taller than 1920, and on a wider tablet it is 1920 units high and wider than 1080. Nothing
// laid out for the reference is ever cut off; elements anchored to an edge follow that edge, and
// stretched ones cover the whole screen. MatchWidthOrHeight instead matches width and height in
// a proportion (0: width only, 1: height only), averaged logarithmically, for a canvas that
// accepts losing a strip at the sides or the top.
//
// Canvases draw in ascending sort order; of two with the same order, the one created later is on
// top. A canvas below another canvas is a root of its own (it still covers the whole screen).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace Engine {

class UISystem;

enum class CanvasScaling : std::uint8_t {
  Fit,                 // the whole reference resolution is on screen
  MatchWidthOrHeight,  // width and height matched in the proportion MatchWidthOrHeight()
};

class Canvas : public Component {
 public:
  static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

  Vector2 ReferenceResolution() const { return _referenceResolution; }
  // Both sides must be positive; anything else is ignored.
  void SetReferenceResolution(Vector2 resolution);
  CanvasScaling Scaling() const { return _scaling; }
  void SetScaling(CanvasScaling scaling);
  // Used only with CanvasScaling::MatchWidthOrHeight.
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

  // This canvas's scale factor on a screen of that size.
  float ScaleFactorFor(Vector2 screen) const;
  // The scale factor of each rule for any screen and reference. A screen or reference without
  // a positive size gives 1 (a minimised window has none).
  static float FitScaleFactor(Vector2 screen, Vector2 reference);
  static float MatchScaleFactor(Vector2 screen, Vector2 reference, float match);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  UISystem* System() const;

  Vector2 _referenceResolution = DefaultReferenceResolution;
  CanvasScaling _scaling = CanvasScaling::Fit;
  float _match = 0.5f;
  int _sortOrder = 0;
};

}  // namespace Engine
