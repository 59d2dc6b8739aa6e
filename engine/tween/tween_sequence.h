#pragma once
// A timeline of tweens, pauses and calls that plays as one and can loop as one.
//
//   Tween::NewSequence(world)
//       .Append(Tween::MoveBy(t, {0, 1, 0}, 0.3f))
//       .AppendInterval(0.5f)
//       .AppendCallback([this] { Land(); })
//       .Append(Tween::MoveBy(t, {0, -1, 0}, 0.3f))
//       .SetLoops(-1);
//
// Steps are added before the sequence starts (in the frame it is created); each starts when
// everything before it has ended, a joined tween with the step before it. A tween handed to a
// sequence belongs to it: it plays only as part of the sequence, and its own handle's Kill does
// nothing. Each loop plays the steps again from where they left things: a tween to a position
// starts from wherever its target is then, an additive tween adds its change again. A sequence
// dies silently when its owner or the target of any of its tweens is destroyed. A tween with
// endless loops inside a sequence never ends, so the steps after it never start.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/tween_handle.h"

namespace Engine {

class SceneObject;
class TweenSystem;

class TweenSequence : private TweenSlotReference {
 public:
  TweenSequence() = default;

  // After everything added so far has ended.
  TweenSequence& Append(const TweenHandle& tween);
  // Together with the step added just before.
  TweenSequence& Join(const TweenHandle& tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> callback);
  // Number of plays of the whole timeline (1 by default), or -1 for endless.
  TweenSequence& SetLoops(int loops);
  // Runs once, when the last loop ends or on Kill(true).
  TweenSequence& OnComplete(std::function<void()> callback);
  TweenSequence& LinkTo(const SceneObject& owner);

  // Stops every step where it is; with `complete`, first finishes every remaining step in order
  // (tweens jump to their ends, callbacks run), through the last loop (the current one when
  // endless), then runs the completion callback once.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  friend class TweenSystem;
  using TweenSlotReference::TweenSlotReference;
};

}  // namespace Engine
