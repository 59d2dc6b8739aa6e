#pragma once
// Sits on a button and switches the view between two virtual cameras: the one shown gets the
// higher priority, so the camera system blends over to it. The button's label names the other.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Text;
class VirtualCamera;
}  // namespace Engine

namespace Sandbox {

class CameraToggle : public Engine::Component {
 public:
  void SetCameras(Engine::VirtualCamera* first, Engine::VirtualCamera* second);
  void SetLabel(Engine::Text* label);
  // 0 or 1: which camera shows.
  int Current() const { return _current; }
  void Toggle();

  void OnCreate() override;

 private:
  void Show(int index);

  Engine::Ref<Engine::VirtualCamera> _cameras[2];
  Engine::Ref<Engine::Text> _label;
  int _current = 0;
};

}  // namespace Sandbox
