#pragma once
// The game scene's scope: input, the game controller, the camera, the screen stack, the name tags,
// and a race-counter holder made fresh for every load of the scene.
#include "engine/core/ref.h"
#include "game/core/installer.h"

namespace Engine {
class Camera;
}
namespace Tolvane::UI::Systems::Screens {
class ScreensController;
}
namespace Tolvane::UI::Systems::UnitsInfoDisplay {
class UnitsInfoUIDisplay;
}

namespace Tolvane::CoreLogic {

class PlayerInput;
class GameController;

class GameInstaller : public Installer {
 public:
  struct Content {
    Engine::Ref<PlayerInput> playerInput;
    Engine::Ref<GameController> gameController;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<UI::Systems::Screens::ScreensController> screensController;
    Engine::Ref<UI::Systems::UnitsInfoDisplay::UnitsInfoUIDisplay> unitsInfoDisplay;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

 protected:
  void InstallBindings() override;

 private:
  Content _content;
};

}  // namespace Tolvane::CoreLogic
