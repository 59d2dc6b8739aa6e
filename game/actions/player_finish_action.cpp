/*
 * Runs the player's finish as a chain of steps, each started by the one before. Play stops the
 * runner and walks it to the roulette point, ArriveAtWheel changes the camera, SpinFor hands over
 * to the roulette, and the roulette's callbacks restore the camera and start the victory run. The
 * runner and its animator live in members that the later steps look up again, since either may be
 * gone by then.
 */
#include "game/actions/player_finish_action.h"

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween.h"
#include "engine/util/log.h"
#include "game/actions/boost_roulette.h"
#include "game/core/camera_switcher.h"
#include "game/units/player.h"

namespace Tolvane::Actions {

using Core::CameraSwitcher;
using Units::BaseUnit;

void PlayerFinishAction::Inject(Engine::Injector& in) { in.Field(_cameraSwitcher); }

void PlayerFinishAction::Play(BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
                              Engine::Collider* /*collider*/) {
  Engine::SceneObject* point = _content.roulettePoint.Get();
  // Checked before anything is changed, so a refused unit keeps its state. The player check is
  // also what SpinFor's cast relies on.
  if (!point || !_content.roulette || !unit.IsPlayer()) {
    Engine::LogError("PlayerFinishAction",
                     GetSceneObject().Name() + ": needs a roulette, its point and the player");
    return;
  }
  unit.SetState(Units::UnitState::Scripted);
  // The finish takes over mid-stride: without this the body would keep sliding along the track.
  if (rigidbody) rigidbody->SetVelocity({0.0f, rigidbody->Velocity().y, 0.0f});
  Engine::Transform& t = unit.GetTransform();
  const Engine::Vector3 target = point->GetTransform().Position();
  // Aimed at the runner's own height, so it turns without tilting up or down; the walk itself
  // still goes to the point's real height.
  t.LookAt({target.x, t.Position().y, target.z});
  if (animator) {
    animator->SetBool(BaseUnit::HASH_RUNNING, false);
    animator->SetBool(BaseUnit::HASH_WALKING, true);
  }
  // The runner is kept here, so the calls below hold only `this` and are stored without a heap
  // allocation each.
  _runner = unit;
  _runnerAnimator = animator;
  // The walk takes 1 s and the pause 1.5 s, so the wheel spins 2.5 s after the line, already under
  // its own camera.
  Engine::Tween::NewSequence(GetSceneObject())
      .Append(
          Engine::Tween::MoveTo(t, target, WALK_DURATION).SetEase(Engine::Ease::Linear).OnComplete([this] {
            ArriveAtWheel();
          }))
      .AppendInterval(PAUSE_BEFORE_SPIN)
      .AppendCallback([this] {
        if (BaseUnit* u = _runner.Get()) SpinFor(*u);
      });
}

void PlayerFinishAction::ArriveAtWheel() {
  if (Engine::Animator* a = _runnerAnimator.Get()) a->SetBool(BaseUnit::HASH_WALKING, false);
  _cameraSwitcher->SwitchType(CameraSwitcher::CameraType::Roulette);
}

void PlayerFinishAction::SpinFor(BaseUnit& unit) {
  auto& player = static_cast<Units::Player&>(unit);
  _content.roulette->Play(
      player, [this] { _cameraSwitcher->SwitchType(CameraSwitcher::CameraType::Player); },
      [this] { StartVictoryRun(); });
}

void PlayerFinishAction::StartVictoryRun() {
  BaseUnit* u = _runner.Get();
  if (!u) return;
  // Undoes the turn towards the wheel.
  u->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
  if (Engine::Animator* a = _runnerAnimator.Get()) a->SetBool(BaseUnit::HASH_RUNNING, true);
  u->SetState(Units::UnitState::VictoryRun);
}

}  // namespace Tolvane::Actions
