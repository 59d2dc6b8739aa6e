/*
 * Flips an index between 0 and 1 and gives that camera priority 1 and the other 0. SetCameras and
 * SetLabel merely store their targets, which take effect at the next Show, first called from
 * OnCreate.
 */
#include "examples/sandbox/camera_toggle.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Sandbox {

void CameraToggle::SetCameras(Engine::VirtualCamera* first, Engine::VirtualCamera* second) {
  _cameras[0] = first;
  _cameras[1] = second;
}

void CameraToggle::SetLabel(Engine::Text* label) { _label = label; }

void CameraToggle::OnCreate() {
  if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
    button->Clicked().AddListener([this] { Toggle(); });
  }
  Show(0);
}

// Turns 0 into 1 and 1 into 0.
void CameraToggle::Toggle() { Show(1 - _current); }

void CameraToggle::Show(int index) {
  _current = index;
  for (int i = 0; i < 2; ++i) {
    if (_cameras[i]) _cameras[i]->SetPriority(i == index ? 1 : 0);
  }
  if (_label) _label->SetText(index == 0 ? "Top view" : "Chase view");
}

}  // namespace Sandbox
