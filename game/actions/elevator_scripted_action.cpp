/*
 * Moves a runner along a list of points and returns control at the last one. Play reads the
 * points, takes the unit over and queues the whole ride as one tween sequence, whose last step
 * calls FinishRide to undo the takeover and skip barricades. The second action needs no sequence:
 * it does its work within Play.
 */
#include "game/actions/elevator_scripted_action.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween.h"
#include "engine/util/log.h"
#include "game/units/base_unit.h"

namespace Tolvane::Actions {

using Units::BaseUnit;

void ElevatorScriptedAction::Play(BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
                                  Engine::Collider* /*collider*/) {
  // Points whose object is gone are left out, and the legs then join the remaining ones directly.
  std::vector<Engine::Vector3> path;
  for (const auto& point : _content.points) {
    if (const Engine::SceneObject* p = point.Get()) path.push_back(p->GetTransform().Position());
  }
  if (path.empty()) {
    // Taking the unit over here would leave it scripted and kinematic for good.
    Engine::LogError("ElevatorScriptedAction", GetSceneObject().Name() + ": the elevator has no points");
    return;
  }
  if (Engine::SceneObject* button = _content.button.Get()) button->SetActive(false);
  // The ride stands in for the barricades it passes: the unit no longer answers to the last one.
  unit.ClearBarricade();
  unit.SetState(Units::UnitState::Scripted);
  if (rigidbody) rigidbody->SetIsKinematic(true);
  if (animator) animator->SetBool(BaseUnit::HASH_RUNNING, true);
  Engine::Transform& t = unit.GetTransform();
  t.SetPosition(path.front());
  auto sequence = Engine::Tween::NewSequence(GetSceneObject());
  Engine::Ref<BaseUnit> rider(unit);
  // One leg per pair of neighbours: three points give two legs, and a single point gives none, so
  // the unit is placed there and only FinishRide is queued. A leg of 6 units takes 6 / 3 = 2
  // seconds.
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const Engine::Vector3 next = path[i + 1];
    // Queued rather than done now, so that the unit turns at each corner as that leg begins.
    sequence.AppendCallback([rider, next] {
      if (BaseUnit* u = rider.Get()) u->GetTransform().LookAt(next);
    });
    sequence.Append(
        Engine::Tween::MoveTo(t, next, (next - path[i]).Magnitude() / SPEED).SetEase(Engine::Ease::Linear));
  }
  Engine::Ref<Engine::Animator> riderAnimator(animator);
  Engine::Ref<Engine::RigidBody> body(rigidbody);
  sequence.AppendCallback(
      [this, rider, riderAnimator, body] { FinishRide(rider.Get(), riderAnimator.Get(), body.Get()); });
}

void ElevatorScriptedAction::FinishRide(BaseUnit* unit, Engine::Animator* animator,
                                        Engine::RigidBody* rigidbody) {
  // Each pointer comes from its own reference and is tested by itself; barricades are skipped even
  // if the rider is gone.
  if (unit) unit->SetState(Units::UnitState::Free);
  if (rigidbody) rigidbody->SetIsKinematic(false);
  if (animator) animator->SetBool(BaseUnit::HASH_RUNNING, false);
  if (_content.barricadesSkipManager) {
    _content.barricadesSkipManager->SkipAll();
  } else {
    Engine::LogError(GetSceneObject().Name(), std::string(MISSING_SKIPPER_MESSAGE));
  }
}

void ElevatorItemScriptedAction::Play(BaseUnit& unit, Engine::Animator* /*animator*/,
                                      Engine::RigidBody* /*rigidbody*/, Engine::Collider* /*collider*/) {
  unit.SetWeight(1.0f);
  GetSceneObject().SetActive(false);
}

}  // namespace Tolvane::Actions
