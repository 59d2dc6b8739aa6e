#pragma once
// The player's win: it walks to the wheel, watches it spin under the roulette camera, takes the
// boost (or the loss) and then sets off on its victory run through the finish items and blocks.
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/units/base_unit_scripted_action.h"

namespace Tolvane::Core {
class CameraSwitcher;
}  // namespace Tolvane::Core

namespace Engine {
class Animator;
}
namespace Tolvane::Actions {
class BoostRoulette;

class PlayerFinishAction : public Units::BaseUnitScriptedAction {
 public:
  static constexpr float WALK_DURATION = 1.0f;
  static constexpr float PAUSE_BEFORE_SPIN = 1.5f;

  struct Content {
    Engine::Ref<BoostRoulette> roulette;
    // Where the player stands to watch the wheel.
    Engine::Ref<Engine::SceneObject> roulettePoint;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Inject(Engine::Injector& in) override;
  void Play(Units::BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
            Engine::Collider* collider) override;

 private:
  void ArriveAtWheel();
  void SpinFor(Units::BaseUnit& unit);
  void StartVictoryRun();

  Content _content;
  Core::CameraSwitcher* _cameraSwitcher = nullptr;
  Engine::Ref<Units::BaseUnit> _runner;
  Engine::Ref<Engine::Animator> _runnerAnimator;
};

}  // namespace Tolvane::Actions
