#pragma once
// The game scene's scope: input, the game controller, the camera, the screen stack, the name tags,
// and a race-counter holder made fresh for every load of the scene.
#include "engine/core/ref.h"
#include "game/flow/installer.h"

namespace Engine {
class Camera;
}
namespace Tolvane::UI {
class ScreensController;
class UnitsInfoUIDisplay;
}  // namespace Tolvane::UI

namespace Tolvane::Core {
class PlayerInput;
}  // namespace Tolvane::Core

namespace Tolvane::Flow {

class GameController;

class GameInstaller : public Installer {
 public:
  struct Content {
    Engine::Ref<Core::PlayerInput> playerInput;
    Engine::Ref<GameController> gameController;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<UI::ScreensController> screensController;
    Engine::Ref<UI::UnitsInfoUIDisplay> unitsInfoDisplay;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

 protected:
  void InstallBindings() override;

 private:
  Content _content;
};

}  // namespace Tolvane::Flow
