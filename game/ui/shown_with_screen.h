#pragma once
// Keeps another object of the scene active exactly while the screen this component sits on is
// shown: the main screen's stage of runners idles and draws only behind the main screen, never
// behind a race.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Tolvane::UI {

class ShownWithScreen : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::SceneObject> target;
    // False: the target is only shown with the screen and hides itself (see MenuStage).
    bool hideWithScreen = true;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void OnEnable() override { Show(true); }
  void OnDisable() override {
    if (_content.hideWithScreen) Show(false);
  }

 private:
  void Show(bool shown) const {
    if (Engine::SceneObject* target = _content.target.Get()) target->SetActive(shown);
  }

  Content _content;
};

}  // namespace Tolvane::UI
