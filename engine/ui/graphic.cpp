/*
 * Marks the UI system's structure dirty when a graphic is enabled, disabled or destroyed; without
 * a UI system it does nothing.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/ui_system.h"

namespace Engine {

UISystem* Graphic::System() const { return UISystem::Of(*this); }

void Graphic::OnEnable() {
  if (UISystem* ui = System()) ui->MarkStructureDirty();
}

void Graphic::OnDisable() {
  if (UISystem* ui = System()) ui->MarkStructureDirty();
}

void Graphic::OnDestroy() {
  if (UISystem* ui = System()) ui->MarkStructureDirty();
}

}  // namespace Engine
