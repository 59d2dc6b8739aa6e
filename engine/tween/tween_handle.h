#pragma once
// A handle to one running tween: configure it fluently right after creating it, kill it later.
// Handles are cheap values; a handle to a tween that has finished, was killed, died with its
// target, or whose world is gone is harmless: every call on it does nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace Engine {

class SceneObject;
class TweenSystem;

// How a tween plays its loops after the first.
enum class LoopType : std::uint8_t {
  Restart,      // from the start again (an additive tween first undoes its change)
  Yoyo,         // every other loop plays backwards
  Incremental,  // each loop continues from where the previous one ended
};

// Lets handles outlive the system: the system clears the pointer when it goes.
struct TweenSystemLink {
  TweenSystem* system = nullptr;
};

// What tween and sequence handles share: which slot of which system they name, and the slot's
// generation when they were made, so a handle to a reused slot is recognised as stale.
class TweenSlotReference {
 protected:
  TweenSlotReference() = default;
  TweenSlotReference(std::shared_ptr<TweenSystemLink> link, std::uint32_t slot, std::uint32_t generation)
      : _link(std::move(link)), _slot(slot), _generation(generation) {}
  TweenSystem* Host() const { return _link ? _link->system : nullptr; }

  std::shared_ptr<TweenSystemLink> _link;
  std::uint32_t _slot = 0;
  std::uint32_t _generation = 0;
};

class TweenHandle : private TweenSlotReference {
 public:
  TweenHandle() = default;

  // The curve; OutQuad unless set.
  TweenHandle& SetEase(Ease ease);
  // Seconds of game time to wait before the first loop starts (only before the tween starts).
  TweenHandle& SetDelay(float seconds);
  // Number of plays (1 by default), or -1 for endless (only before the tween starts).
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs once, when the last loop ends or on Kill(true).
  TweenHandle& OnComplete(std::function<void()> callback);
  // The tween also dies (silently) when `owner` is destroyed.
  TweenHandle& LinkTo(const SceneObject& owner);

  // Stops the tween where it is; with `complete`, jumps to its end state first (the end of the
  // last loop, or of the current one when endless) and runs its completion callback once.
  // A tween that belongs to a sequence is controlled through the sequence: this does nothing.
  void Kill(bool complete = false);
  // Scheduled, waiting or playing, and not yet finished or killed.
  bool IsActive() const;

 private:
  friend class TweenSystem;
  using TweenSlotReference::TweenSlotReference;
};

}  // namespace Engine
