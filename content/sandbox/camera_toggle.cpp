/*
 * Swaps the priorities of two virtual cameras whenever the button on the same object is clicked.
 */
#include "content/sandbox/camera_toggle.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Sandbox {

void CameraToggle::SetContent(Content content) { _content = std::move(content); }

void CameraToggle::OnCreate() {
  if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
    button->Clicked().AddListener([this] { Toggle(); });
  }
  // Brings priorities and label into line with the index from the start. Content must be set
  // before this, as missing parts are skipped.
  Show(0);
}

// Turns 0 into 1 and 1 into 0.
void CameraToggle::Toggle() { Show(1 - _current); }

void CameraToggle::Show(int index) {
  _current = index;
  if (_content.first) _content.first->SetPriority(index == 0 ? 1 : 0);
  if (_content.second) _content.second->SetPriority(index == 1 ? 1 : 0);
  if (_content.label) _content.label->SetText(index == 0 ? "Top view" : "Chase view");
}

}  // namespace Sandbox
