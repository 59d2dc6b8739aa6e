#pragma once
// Chooses which of a level's six virtual cameras shows the race by giving it priority 1 and the
// others 0; the engine's camera system renders through the highest and blends between them.
#include <array>

#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tolvane::Core {

class CameraSwitcher : public Engine::Component {
 public:
  // Indexes the cameras in the order of Content's fields. A bot's camera is its colour plus 2.
  enum class CameraType : int {
    Player = 0,
    Roulette = 1,
    Throne = 2,
    BlueBot = 3,
    GreenBot = 4,
    PurpleBot = 5
  };
  static constexpr int CameraCount = 6;

  // Set by the level template; every camera must be set.
  struct Content {
    Engine::Ref<Engine::VirtualCamera> playerVC;
    Engine::Ref<Engine::VirtualCamera> rouletteVC;
    Engine::Ref<Engine::VirtualCamera> throneVC;
    Engine::Ref<Engine::VirtualCamera> blueBotVC;
    Engine::Ref<Engine::VirtualCamera> greenBotVC;
    Engine::Ref<Engine::VirtualCamera> purpleBotVC;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Priority 1 for the camera of `type`, 0 for the rest; a value outside CameraType leaves all
  // six at 0. Cameras are never enabled or disabled here.
  void SwitchType(CameraType type);

  void OnCreate() override;

 private:
  std::array<Engine::VirtualCamera*, CameraCount> Cameras() const;

  Content _content;
};

}  // namespace Tolvane::Core
