#include "game/actions/unit_finish_action.h"

#include "engine/di/injector.h"
#include "game/actions/bot_finish_action.h"
#include "game/actions/player_finish_action.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"

namespace Tolvane::Actions {

void UnitFinishAction::Inject(Engine::Injector& in) { in.Field(_level); }

Engine::Vector3 UnitFinishAction::LinePosition() const { return GetTransform().Position(); }

void UnitFinishAction::Play(Units::BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
                            Engine::Collider* collider) {
  // A runner still drifting over the line after the winner would otherwise start a second finish.
  if (_hasFinisher) return;
  _hasFinisher = true;
  // A runner carried over the line by its last barricade is let go of it first (a passed one is
  // left as it is).
  unit.CompleteBarricade();
  _level->OnSomeUnitFinished(&unit);
  if (unit.IsPlayer()) {
    if (PlayerFinishAction* action = _content.playerWinAction.Get())
      action->Play(unit, animator, rigidbody, collider);
  } else if (BotFinishAction* action = _content.botWinAction.Get()) {
    action->Play(unit, animator, rigidbody, collider);
  }
}

}  // namespace Tolvane::Actions
