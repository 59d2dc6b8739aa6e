/*
 * Builds a timeline by handing steps one at a time to AddStep, which ignores them once the
 * sequence has started. No start times are set here: StartSequence derives them on the first
 * advance from step order, lengths and joined flags. Loops are also fixed from then on, while the
 * completion callback and owner can change as long as the sequence is active.
 */
#include "engine/tween/tween_sequence.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/tween/tween_system.h"

namespace Engine {

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
  if (TweenSystem* host = Host()) {
    host->AddStep(_slot, _generation, TweenSystem::MakeStep(TweenSystem::StepKind::Tween), &tween);
  }
  return *this;
}

TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
  if (TweenSystem* host = Host()) {
    // StartSequence replaces the 0.0 with the tween's delay plus all its loops. Joined to a step
    // starting at 2 s, this one starts at 2 s too, and the next appended step waits for the
    // longer.
    host->AddStep(_slot, _generation, TweenSystem::MakeStep(TweenSystem::StepKind::Tween, 0.0, true), &tween);
  }
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  if (TweenSystem* host = Host()) {
    const double length = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    host->AddStep(_slot, _generation, TweenSystem::MakeStep(TweenSystem::StepKind::Interval, length), nullptr);
  }
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  if (TweenSystem* host = Host()) {
    TweenSystem::Step step = TweenSystem::MakeStep(TweenSystem::StepKind::Callback);
    step.callback = std::move(callback);
    host->AddStep(_slot, _generation, std::move(step), nullptr);
  }
  return *this;
}

TweenSequence& TweenSequence::SetLoops(int loops) {
  if (TweenSystem* host = Host()) {
    if (auto* s = host->FindSequence(_slot, _generation); s && s->state == TweenSystem::State::Active && !s->started) {
      // Any negative count means endless and 0 still plays once: -3 becomes -1, 0 becomes 1.
      s->loops = loops < 0 ? -1 : std::max(loops, 1);
    }
  }
  return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback) {
  if (TweenSystem* host = Host()) {
    if (auto* s = host->FindSequence(_slot, _generation); s && s->state == TweenSystem::State::Active) {
      // On the heap, the function stays put if it creates sequences while running and the entries
      // move.
      s->onComplete = std::make_unique<std::function<void()>>(std::move(callback));
    }
  }
  return *this;
}

TweenSequence& TweenSequence::LinkTo(const SceneObject& owner) {
  if (TweenSystem* host = Host()) {
    if (auto* s = host->FindSequence(_slot, _generation); s && s->state == TweenSystem::State::Active) {
      s->ownerLife = owner.GetLifeline();
    }
  }
  return *this;
}

void TweenSequence::Kill(bool complete) {
  if (TweenSystem* host = Host(); host && host->FindSequence(_slot, _generation)) {
    host->KillSequenceAt(host->_slots[_slot].index, complete);
  }
}

bool TweenSequence::IsActive() const {
  TweenSystem* host = Host();
  if (!host) return false;
  const auto* s = host->FindSequence(_slot, _generation);
  // Turns false as soon as a linked object dies, before the next frame marks the sequence dead.
  return s && host->IsSequenceActive(*s);
}

}  // namespace Engine
