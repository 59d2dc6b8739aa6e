/*
 * Seats a runner on a throne and ends the level with it. Play takes the unit over and starts a
 * straight walk; when the walk completes, its callback turns the runner, starts the sitting
 * animation, changes the camera and schedules the level's completion.
 */
#include "game/actions/throne_scripted_action.h"

#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween.h"
#include "engine/util/log.h"
#include "game/core/camera_switcher.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"

namespace Tolvane::Actions {

using Units::BaseUnit;

void ThroneScriptedAction::Inject(Engine::Injector& in) {
  in.Field(_cameraSwitcher);
  in.Field(_level);
}

void ThroneScriptedAction::Play(BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
                                Engine::Collider* collider) {
  Engine::SceneObject* point = _content.thronePoint.Get();
  // Tested before the takeover, so a throne without its point leaves the runner as it was.
  if (!point) {
    Engine::LogError("ThroneScriptedAction", GetSceneObject().Name() + ": no throne point");
    return;
  }
  unit.SetState(Units::UnitState::Scripted);
  if (collider) collider->SetEnabled(false);
  if (animator) {
    animator->SetBool(BaseUnit::HASH_RUNNING, false);
    animator->SetBool(BaseUnit::HASH_WALKING, true);
  }
  const Engine::Vector3 target = point->GetTransform().Position();
  unit.GetTransform().LookAt(target);
  // The tween alone moves the runner from here; this action gives back neither physics nor
  // collider.
  if (rigidbody) rigidbody->SetIsKinematic(true);
  Engine::Ref<BaseUnit> sitter(unit);
  Engine::Ref<Engine::Animator> sitterAnimator(animator);
  Engine::Tween::MoveTo(unit.GetTransform(), target, WALK_DURATION)
      .SetEase(Engine::Ease::Linear)
      .LinkTo(GetSceneObject())
      .OnComplete([this, sitter, sitterAnimator] {
        BaseUnit* u = sitter.Get();
        if (!u) return;
        // Replaces all three angles, so nothing remains of the turn towards the throne.
        u->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        if (Engine::Animator* a = sitterAnimator.Get()) {
          a->SetBool(BaseUnit::HASH_WALKING, false);
          a->SetTrigger(HASH_THRONE);
        }
        _cameraSwitcher->SwitchType(Core::CameraSwitcher::CameraType::Throne);
        // The walk's 2 s and this wait put completion 7 s after the touch. The runner is looked up
        // again at that time.
        CallAfter(COMPLETE_DELAY, [this, sitter] { _level->CompleteBy(sitter.Get()); });
      });
}

}  // namespace Tolvane::Actions
