#pragma once
// A throne at the end of a level: the runner walks up to it, sits down facing back along the
// track under the throne camera, and five seconds later the level is completed by it.
#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/units/base_unit_scripted_action.h"

namespace Tolvane::Core {
class CameraSwitcher;
}  // namespace Tolvane::Core
namespace Tolvane::Units {
class Level;
}  // namespace Tolvane::Units

namespace Tolvane::Actions {

class ThroneScriptedAction : public Units::BaseUnitScriptedAction {
 public:
  static constexpr float WALK_DURATION = 2.0f;
  static constexpr float COMPLETE_DELAY = 5.0f;
  static constexpr int HASH_THRONE = Engine::Animator::StringToHash("Throne");

  struct Content {
    // Where the runner sits.
    Engine::Ref<Engine::SceneObject> thronePoint;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Inject(Engine::Injector& in) override;
  void Play(Units::BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
            Engine::Collider* collider) override;

 private:
  Content _content;
  Core::CameraSwitcher* _cameraSwitcher = nullptr;
  Units::Level* _level = nullptr;
};

}  // namespace Tolvane::Actions
