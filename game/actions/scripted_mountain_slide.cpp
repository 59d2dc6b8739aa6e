/*
 * Slides runners between two fixed ends, several at a time if need be. Play takes the runner over
 * and stores its references in a slot, Land gives back physics and collider through that slot, and
 * HandBack empties it and frees the runner if nothing else has claimed it. Only the slot number
 * travels between these steps, so a slot must stay filled until HandBack.
 */
#include "game/actions/scripted_mountain_slide.h"

#include <algorithm>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween.h"
#include "engine/util/log.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"

namespace Tolvane::Actions {

void ScriptedMountainSlide::SetContent(Content content) {
  // Keeps the slide time above zero: a duration of 0 becomes 0.01 s.
  content.duration = std::max(content.duration, MIN_DURATION);
  _content = std::move(content);
}

void ScriptedMountainSlide::Inject(Engine::Injector& in) { in.Field(_level); }

void ScriptedMountainSlide::OnCreate() {
  // Needs the level, so Inject has to come before this.
  _someFinished = _level->SomeFinished.Connect([this](Units::BaseUnit*) { _animation.Kill(false); });
}

void ScriptedMountainSlide::Play(Units::BaseUnit& unit, Engine::Animator* animator,
                                 Engine::RigidBody* rigidbody, Engine::Collider* collider) {
  // Leaves before anything is touched, so another colour's runner goes on undisturbed.
  if (_content.rider && unit.Color() != *_content.rider) return;
  Engine::SceneObject* from = _content.from.Get();
  Engine::SceneObject* to = _content.to.Get();
  if (!from || !to) {
    Engine::LogError("ScriptedMountainSlide", GetSceneObject().Name() + ": the slide needs both ends");
    return;
  }
  unit.SetState(Units::UnitState::Scripted);
  if (rigidbody) rigidbody->SetIsKinematic(true);
  if (collider) collider->SetEnabled(false);
  // Placed at the top before the move is made, because the move is given only its end.
  unit.GetTransform().SetPosition(from->GetTransform().Position());
  if (animator) animator->SetTrigger(HASH_MOUNTAIN_SLIDE);
  const std::size_t slot = SlotFor(unit);
  _slides[slot] = {Engine::Ref<Units::BaseUnit>(&unit), Engine::Ref<Engine::RigidBody>(rigidbody),
                   Engine::Ref<Engine::Collider>(collider)};
  // The calls hold only `this` and the slot, small enough to be stored without a heap allocation
  // when a runner reaches the slope mid-race.
  _animation = Engine::Tween::MoveTo(unit.GetTransform(), to->GetTransform().Position(), _content.duration)
                   .SetEase(Engine::Ease::Linear)
                   .LinkTo(GetSceneObject())  // the call below needs this slide alive
                   .OnComplete([this, slot] { Land(slot); });
}

std::size_t ScriptedMountainSlide::SlotFor(const Units::BaseUnit& unit) const {
  // The runner's own slot if it is sliding again, else a free one, else the first.
  std::size_t free = _slides.size();
  for (std::size_t i = 0; i < _slides.size(); ++i) {
    // The search goes on past a free slot, since the runner's own may come later: with slot 0
    // empty and the runner in slot 1, the answer is 1. A `free` equal to the array size means none
    // found yet.
    if (_slides[i].slider.Get() == &unit) return i;
    if (!_slides[i].slider && free == _slides.size()) free = i;
  }
  return free < _slides.size() ? free : 0;
}

void ScriptedMountainSlide::Land(std::size_t slot) {
  const Slide& slide = _slides[slot];
  if (Engine::RigidBody* b = slide.body.Get()) b->SetIsKinematic(false);
  if (Engine::Collider* c = slide.shape.Get()) c->SetEnabled(true);
  CallAfter(HAND_BACK_DELAY, [this, slot] { HandBack(slot); });
}

void ScriptedMountainSlide::HandBack(std::size_t slot) {
  // Emptied before the checks, so the slot is released whichever way this returns.
  Units::BaseUnit* u = std::exchange(_slides[slot], Slide{}).slider.Get();
  // Any state but Scripted means something took the runner over during the wait, and setting it
  // free would break that off.
  if (!u || u->State() != Units::UnitState::Scripted || u->IsOnBarricade()) return;
  if (_level && _level->FinishedUnit()) return;  // the race is over: the finish holds everyone
  u->SetState(Units::UnitState::Free);
}

}  // namespace Tolvane::Actions
