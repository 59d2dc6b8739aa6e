#pragma once
// Keeps an object of a level hidden except while the player makes its victory run: the kick row's
// multiplier labels mean something only then, when the blocks lie straight ahead; drawn earlier
// they would float over the track and the wheel from far away. Of the labels under it (those that
// follow a point of the scene) only the one next ahead of the player shows, so that the row's
// labels, one behind the other, never pile up into one smear.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Tolvane::Units {
class Level;
class Player;
}  // namespace Tolvane::Units

namespace Tolvane::UI {

class ShownOnVictoryRun : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::SceneObject> target;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void OnFrame() override;

 private:
  void ShowNextLabel();

  Content _content;
  Units::Level* _level = nullptr;
  Engine::Ref<Units::Player> _player;
};

}  // namespace Tolvane::UI
