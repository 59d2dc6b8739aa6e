#pragma once
// Sits on a button and switches the view between two virtual cameras: the one shown gets the
// higher priority, so the camera system blends over to it. The button's label names the other.
#include <string>

#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace Sandbox {

class CameraToggle : public Engine::Component {
 public:
  // Set by the scene that makes the button.
  struct Content {
    Engine::Ref<Engine::VirtualCamera> first;  // shown at the start
    Engine::Ref<Engine::VirtualCamera> second;
    Engine::Ref<Engine::Text> label;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content);
  // 0 or 1: which camera shows.
  int Current() const { return _current; }
  void Toggle();

  void OnCreate() override;

 private:
  void Show(int index);

  Content _content;
  int _current = 0;
};

}  // namespace Sandbox
