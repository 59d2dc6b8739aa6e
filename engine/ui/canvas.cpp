#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/ui/ui_system.h"

namespace Engine {

UISystem* Canvas::System() const { return UISystem::Of(*this); }

void Canvas::SetReferenceResolution(Vector2 resolution) {
  if (!(resolution.x > 0.0f && resolution.y > 0.0f) || !std::isfinite(resolution.x) || !std::isfinite(resolution.y)) {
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

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
  if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) return 1.0f;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

float Canvas::ScaleFactor() const {
  const UISystem* ui = System();
  const Vector2 screen = ui ? ui->ScreenSize() : _referenceResolution;
  return ScaleFactorFor(screen, _referenceResolution, _match);
}

Vector2 Canvas::Size() const {
  const UISystem* ui = System();
  const Vector2 screen = ui ? ui->ScreenSize() : _referenceResolution;
  return screen / ScaleFactorFor(screen, _referenceResolution, _match);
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
