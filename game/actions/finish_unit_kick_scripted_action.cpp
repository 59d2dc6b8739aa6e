/*
 * Settles one contest of weight between the player and a block's opponent. Play uses up the
 * block's trigger, then compares weights: a win records the multiplier and sends the opponent up,
 * while a loss starts three timed calls that raise the player, make it dance and complete the
 * level. The loser and its animator are kept in members for the first two calls.
 */
#include "game/actions/finish_unit_kick_scripted_action.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween.h"
#include "game/core/feedback_service.h"
#include "game/core/level_data_repository.h"
#include "game/units/level.h"
#include "game/units/player.h"

namespace Tolvane::Actions {

void FinishUnitKickScriptedAction::Inject(Engine::Injector& in) {
  in.Field(_level);
  in.Field(_levelData);
  // May stay null, which is why Play tests it before use.
  in.OptionalField(_feedback);
}

void FinishUnitKickScriptedAction::OnFirstFrame() {
  if (Engine::Text* text = _content.text.Get()) text->SetText(LabelOf(_content.multiplier));
}

void FinishUnitKickScriptedAction::Play(Units::BaseUnit& unit, Engine::Animator* animator,
                                        Engine::RigidBody* rigidbody, Engine::Collider* /*collider*/) {
  Engine::Collider* trigger = _content.collider.Get();
  // Each block is played once: a second contact in the same step finds it switched off too.
  if (trigger && !trigger->Enabled()) return;
  // Done before the unit is looked at, so a bot's touch uses up the block too.
  if (trigger) trigger->SetEnabled(false);
  auto* player = dynamic_cast<Units::Player*>(&unit);
  if (!player) return;
  // Equal weight wins: against 2.0, a player with 2.0 passes and one with 1.9 is kicked. The
  // multiplier is replaced, not added to, so beating X2 and then X3 leaves 3. The winner's state
  // is left alone.
  if (player->SpecialWeight() >= _content.specialWeight) {
    _levelData->Multiplier = _content.multiplier;
    if (_feedback) {
      _feedback->Play(Core::SoundType::Kick);
      _feedback->Vibrate(Core::VibrationType::Kick);
    }
    KnockOpponentAway();
    return;
  }
  if (Engine::Animator* opponent = _content.unitAnimator.Get()) opponent->SetTrigger(HASH_KICK);
  if (rigidbody) rigidbody->AddImpulse({0.0f, 0.0f, -KICK_IMPULSE});
  if (animator) animator->SetBool(Units::BaseUnit::HASH_KICKED, true);
  player->SetState(Units::UnitState::Kicked);
  Engine::Ref<Units::BaseUnit> loser(unit);
  // All three delays count from the kick: up at 0.4 s, dancing at 1.5 s, turned by 1.8 s, level
  // completed at 2.0 s.
  CallAfter(COMPLETE_DELAY, [this, loser] { _level->CompleteBy(loser.Get()); });
  _kickedBack = unit;
  _kickedBackAnimator = animator;
  CallAfter(GET_UP_DELAY, &FinishUnitKickScriptedAction::GetUp);
  CallAfter(CELEBRATE_DELAY, &FinishUnitKickScriptedAction::Celebrate);
}

void FinishUnitKickScriptedAction::GetUp() {
  if (Engine::Animator* a = _kickedBackAnimator.Get()) a->SetBool(Units::BaseUnit::HASH_KICKED, false);
}

void FinishUnitKickScriptedAction::Celebrate() {
  if (Engine::Animator* a = _kickedBackAnimator.Get()) a->SetTrigger(HASH_DANCE);
  // Facing back down the track, where the camera is.
  if (Units::BaseUnit* u = _kickedBack.Get())
    Engine::Tween::RotateTo(u->GetTransform(), {0.0f, 180.0f, 0.0f}, TURN_TO_CAMERA_SECONDS);
}

void FinishUnitKickScriptedAction::KnockOpponentAway() {
  Engine::Animator* opponent = _content.unitAnimator.Get();
  // Without a figure there is nothing to throw, but the multiplier is already set by then.
  if (!opponent) return;
  opponent->SetTrigger(HASH_KICKED);
  Engine::Tween::MoveBy(opponent->GetTransform(), {0.0f, OPPONENT_FLIGHT_HEIGHT, 0.0f},
                        OPPONENT_FLIGHT_DURATION);
}

}  // namespace Tolvane::Actions
