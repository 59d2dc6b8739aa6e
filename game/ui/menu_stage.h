#pragma once
// Keeps the main screen's stage of runners in the picture until another camera has taken over
// from the stage's own. Shown with the main screen, the stage would otherwise go the moment the
// screen does, a frame before the race's cameras exist, and that frame would be empty sky; so
// when the screen goes the stage waits until its camera is no longer the live one, then hides.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class SceneObject;
class VirtualCamera;
}  // namespace Engine

namespace Tolvane::UI {

class MenuStage : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::SceneObject> screen;  // the stage is wanted while this is shown
    Engine::Ref<Engine::VirtualCamera> camera;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void OnFrame() override;

 private:
  Content _content;
};

}  // namespace Tolvane::UI
