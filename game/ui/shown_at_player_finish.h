#pragma once
// Keeps an object of a level hidden until the player reaches the finish line: the kick row's
// multiplier labels mean something only then, and drawn from the start they would float over the
// scenery from far down the track.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Tolvane::CoreLogic {
class Level;
}

namespace Tolvane::UI {

class ShownAtPlayerFinish : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::SceneObject> target;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  Content _content;
  CoreLogic::Level* _level = nullptr;
  Engine::Connection _finished;
};

}  // namespace Tolvane::UI
