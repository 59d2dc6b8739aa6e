/*
 * Derives the canvas's scale factor and size from the screen, and tells the UI system when its
 * results are out of date. Setters that affect scaling invalidate the layout, while sort order,
 * enabling and disabling mark the structure dirty. With no UI system the setters still store their
 * values, and the reference resolution stands in for the screen.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_system.h"

namespace Engine {

UISystem* Canvas::System() const { return UISystem::Of(*this); }

void Canvas::SetReferenceResolution(Vector2 resolution) {
  // Written as a negated test so that NaN, for which every comparison is false, is rejected too.
  if (!(resolution.x > 0.0f && resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
      !std::isfinite(resolution.y)) {
    return;
  }
  _referenceResolution = resolution;
  if (UISystem* ui = System()) ui->InvalidateLayout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  if (!std::isfinite(match)) return;
  _match = Mathf::Clamp01(match);
  if (UISystem* ui = System()) ui->InvalidateLayout();
}

void Canvas::SetSortOrder(int order) {
  if (_sortOrder == order) return;
  _sortOrder = order;
  if (UISystem* ui = System()) ui->MarkStructureDirty();
}

void Canvas::SetScaling(CanvasScaling scaling) {
  if (_scaling == scaling) return;
  _scaling = scaling;
  if (UISystem* ui = System()) ui->InvalidateLayout();
}

namespace {
bool HasArea(Vector2 size) { return size.x > 0.0f && size.y > 0.0f; }
}  // namespace

float Canvas::FitScaleFactor(Vector2 screen, Vector2 reference) {
  if (!HasArea(screen) || !HasArea(reference)) return 1.0f;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::MatchScaleFactor(Vector2 screen, Vector2 reference, float match) {
  if (!HasArea(screen) || !HasArea(reference)) return 1.0f;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Averaging logarithms lets opposite ratios cancel: at match 0.5, twice the reference width and
  // half its height give (1 + -1) / 2 = 0, so a factor of 1, where a plain average would give
  // 1.25.
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

float Canvas::ScaleFactorFor(Vector2 screen) const {
  if (_scaling == CanvasScaling::MatchWidthOrHeight)
    return MatchScaleFactor(screen, _referenceResolution, _match);
  return FitScaleFactor(screen, _referenceResolution);
}

float Canvas::ScaleFactor() const {
  const UISystem* ui = System();
  return ScaleFactorFor(ui ? ui->ScreenSize() : _referenceResolution);
}

Vector2 Canvas::Size() const {
  const UISystem* ui = System();
  const Vector2 screen = ui ? ui->ScreenSize() : _referenceResolution;
  return screen / ScaleFactorFor(screen);
}

void Canvas::OnCreate() {
  if (UISystem* ui = System()) ui->RegisterCanvas(*this);
}

void Canvas::OnEnable() {
  if (UISystem* ui = System()) ui->MarkStructureDirty();
}

void Canvas::OnDisable() {
  if (UISystem* ui = System()) ui->MarkStructureDirty();
}

void Canvas::OnDestroy() {
  if (UISystem* ui = System()) ui->UnregisterCanvas(*this);
}

}  // namespace Engine
