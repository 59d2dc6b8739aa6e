#include "game/core/camera_switcher.h"

#include "engine/util/log.h"

namespace Tolvane::Core {

std::array<Engine::VirtualCamera*, CameraSwitcher::CameraCount> CameraSwitcher::Cameras() const {
  return {_content.playerVC.Get(),  _content.rouletteVC.Get(), _content.throneVC.Get(),
          _content.blueBotVC.Get(), _content.greenBotVC.Get(), _content.purpleBotVC.Get()};
}

void CameraSwitcher::SwitchType(CameraType type) {
  const auto cameras = Cameras();
  for (int i = 0; i < CameraCount; ++i) {
    // A camera missing from the template, or destroyed with its object, is skipped rather than
    // taking the whole switch down.
    if (Engine::VirtualCamera* camera = cameras[static_cast<std::size_t>(i)]) {
      camera->SetPriority(i == static_cast<int>(type) ? 1 : 0);
    }
  }
}

void CameraSwitcher::OnCreate() {
  int missing = 0;
  for (Engine::VirtualCamera* camera : Cameras()) missing += camera ? 0 : 1;
  if (missing > 0) {
    Engine::LogError("CameraSwitcher", GetSceneObject().Name() + ": " + std::to_string(missing) +
                                           " of the six virtual cameras are not set");
  }
  SwitchType(CameraType::Player);
}

}  // namespace Tolvane::Core
