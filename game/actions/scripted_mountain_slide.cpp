#include "game/actions/scripted_mountain_slide.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween.h"
#include "engine/util/log.h"
#include "game/core/level.h"
#include "game/units/base_unit.h"

namespace Tolvane::InteractableObjects::ScriptedActions {

void ScriptedMountainSlide::SetContent(Content content) {
  content.duration = std::max(content.duration, MIN_DURATION);
  _content = std::move(content);
}

void ScriptedMountainSlide::Inject(Engine::Injector& in) { in.Field(_level); }

void ScriptedMountainSlide::OnCreate() {
  _someFinished = _level->SomeFinished.Connect([this](Units::BaseUnit*) { _animation.Kill(false); });
}

void ScriptedMountainSlide::Play(Units::BaseUnit& unit, Engine::Animator* animator,
                                 Engine::RigidBody* rigidbody, Engine::Collider* collider) {
  Engine::SceneObject* from = _content.from.Get();
  Engine::SceneObject* to = _content.to.Get();
  if (!from || !to) {
    Engine::LogError("ScriptedMountainSlide", GetSceneObject().Name() + ": the slide needs both ends");
    return;
  }
  unit.SetState(Units::UnitState::Scripted);
  if (rigidbody) rigidbody->SetIsKinematic(true);
  if (collider) collider->SetEnabled(false);
  unit.GetTransform().SetPosition(from->GetTransform().Position());
  if (animator) animator->SetTrigger(HASH_MOUNTAIN_SLIDE);
  Engine::Ref<Engine::RigidBody> body(rigidbody);
  Engine::Ref<Engine::Collider> shape(collider);
  Engine::Ref<Units::BaseUnit> slider(&unit);
  Engine::Ref<ScriptedMountainSlide> self(this);
  _animation = Engine::Tween::MoveTo(unit.GetTransform(), to->GetTransform().Position(), _content.duration)
                   .SetEase(Engine::Ease::Linear)
                   .OnComplete([body, shape, slider, self] {
                     if (Engine::RigidBody* b = body.Get()) b->SetIsKinematic(false);
                     if (Engine::Collider* c = shape.Get()) c->SetEnabled(true);
                     if (ScriptedMountainSlide* slide = self.Get()) {
                       slide->CallAfter(HAND_BACK_DELAY, [slide, slider] { slide->HandBack(slider); });
                     }
                   });
}

void ScriptedMountainSlide::HandBack(const Engine::Ref<Units::BaseUnit>& unit) const {
  Units::BaseUnit* u = unit.Get();
  if (!u || u->State() != Units::UnitState::Scripted || u->IsOnBarricade()) return;
  if (_level && _level->FinishedUnit()) return;  // the race is over: the finish holds everyone
  u->SetState(Units::UnitState::Free);
}

}  // namespace Tolvane::InteractableObjects::ScriptedActions
