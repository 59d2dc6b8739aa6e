/*
 * Checks the screen and then the camera on a frame, and switches its own object off when neither
 * holds it; a missing one does not hold it.
 */
#include "game/ui/menu_stage.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"

namespace Tolvane::UI {

void MenuStage::OnFrame() {
  const Engine::SceneObject* screen = _content.screen.Get();
  if (screen && screen->ActiveInHierarchy()) return;
  const Engine::VirtualCamera* camera = _content.camera.Get();
  if (camera && camera->IsLive()) return;
  GetSceneObject().SetActive(false);
}

}  // namespace Tolvane::UI
