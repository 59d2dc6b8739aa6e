#pragma once
// A trigger volume on the track that takes over the runner touching it and plays a fixed scene:
// the finish line, the throne, the kick blocks, the elevator, the slide. A runner touching it is
// handed to BaseUnit::HandleScriptedAction, which calls Play with the runner's own animator, body
// and collider so the action can drive them.
#include "game/units/interactable_object.h"

namespace Engine {
class Animator;
class Collider;
class RigidBody;
}  // namespace Engine
namespace Tolvane::Units {
class BaseUnit;

class BaseUnitScriptedAction : public InteractableObject {
 public:
  // Set by the level template: bots pass through an action that only the player may start.
  bool OnlyPlayer() const { return _onlyPlayer; }
  void SetOnlyPlayer(bool onlyPlayer) { _onlyPlayer = onlyPlayer; }

  // The three pointers are the unit's own and may be null on a bare unit.
  virtual void Play(BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
                    Engine::Collider* collider) = 0;

  void OnTouchedBy(BaseUnit& unit) override;

 private:
  bool _onlyPlayer = false;
};

}  // namespace Tolvane::Units
