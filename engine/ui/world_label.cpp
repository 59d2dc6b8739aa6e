#include "engine/ui/world_label.h"

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

void WorldLabel::Place() {
  const SceneObject* target = _content.target.Get();
  const Camera* camera = Camera::Main(GetWorld());
  if (!target || !camera) {
    Show(false);
    return;
  }
  const Vector3 p = camera->WorldToScreenPoint(target->GetTransform().Position() + _content.offset);
  // Behind the camera the projection is mirrored: a label there would show on the wrong side.
  if (p.z <= 0.0f) {
    Show(false);
    return;
  }
  if (auto* rect = GetSceneObject().GetComponent<UIRect>()) rect->SetScreenPosition({p.x, p.y});
  Show(true);
}

void WorldLabel::Show(bool shown) {
  _shown = shown;
  for (const auto& graphic : _content.graphics) {
    if (Graphic* g = graphic.Get()) g->SetEnabled(shown);
  }
}

}  // namespace Engine
