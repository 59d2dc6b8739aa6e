/*
 * Each call looks its tween up again by slot and generation, so a stale or empty handle does
 * nothing and setters still chain. Values are written straight into the system's entry. Delay and
 * loops must also pass Configurable, which refuses once the tween has advanced or its sequence has
 * started; the other setters need only an active tween.
 */
#include "engine/tween/tween_handle.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/tween/tween_system.h"

namespace Engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenSystem* host = Host()) {
    // Pose reads the ease at each advance, so a change in mid-play can make the value jump.
    if (auto* e = host->FindTween(_slot, _generation); e && e->state == TweenSystem::State::Active) e->ease = ease;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenSystem* host = Host()) {
    if (auto* e = host->FindTween(_slot, _generation); e && host->Configurable(*e)) {
      // ResetSteps restores delayLeft from delay when a sequence loops, so both are set.
      e->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
      e->delayLeft = e->delay;
    }
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (TweenSystem* host = Host()) {
    if (auto* e = host->FindTween(_slot, _generation); e && host->Configurable(*e)) {
      e->loops = loops < 0 ? -1 : std::max(loops, 1);
      e->loopType = type;
    }
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenSystem* host = Host()) {
    // Not while the tween is completing: that would replace the callback that is running.
    if (auto* e = host->FindTween(_slot, _generation); e && e->state == TweenSystem::State::Active) {
      // A Float tween may already keep its onUpdate in this block.
      if (!e->callbacks) e->callbacks = host->TakeCallbacks();
      e->callbacks->onComplete = std::move(callback);
    }
  }
  return *this;
}

TweenHandle& TweenHandle::LinkTo(const SceneObject& owner) {
  if (TweenSystem* host = Host()) {
    if (auto* e = host->FindTween(_slot, _generation); e && e->state == TweenSystem::State::Active) {
      e->ownerLife = owner.GetLifeline();
    }
  }
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (TweenSystem* host = Host(); host && host->FindTween(_slot, _generation)) {
    host->KillTweenAt(host->_slots[_slot].index, complete);
  }
}

bool TweenHandle::IsActive() const {
  TweenSystem* host = Host();
  if (!host) return false;
  const auto* e = host->FindTween(_slot, _generation);
  // A finished tween can be found until Compact frees its slot, hence the further check.
  return e && host->IsTweenActive(*e);
}

}  // namespace Engine
