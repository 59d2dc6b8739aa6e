#pragma once
// Advances every tween and tween sequence once per frame, in game time, right after the
// sequence scheduler. Game code creates tweens through the Tween helpers (tween.h), which
// document the timing rules; this class holds them in flat arrays so a frame with nothing
// created or finished allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"

namespace Engine {

class Time;
class Transform;

class TweenSystem final : public System {
 public:
  static constexpr std::size_t ReservedTweens = 256;
  static constexpr std::size_t ReservedSequences = 64;
  static constexpr std::size_t SpareCallbacks = 64;
  static constexpr std::size_t SpareStepLists = 16;
  static constexpr std::size_t StepsPerList = 8;

  explicit TweenSystem(const Time& time);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Tweens and sequences not yet finished or killed (a sequence's own tweens are not counted).
  std::size_t ActiveCount() const;
  // Kills every tween on `target` and every sequence with a tween on it.
  void KillAll(const Transform& target, bool complete = false);

  void Frame(float deltaTime) override;

 private:
  friend class Tween;
  friend class TweenHandle;
  friend class TweenSequence;

  static constexpr std::uint32_t NoSlot = 0xffffffffu;

  enum class Kind : std::uint8_t { MoveTo, LocalMoveTo, MoveBy, RotateBy, RotateTo, ScaleTo, Float };
  enum class State : std::uint8_t { Active, Completing, Done, Dead };
  enum class StepKind : std::uint8_t { Tween, Interval, Callback };
  enum class SlotKind : std::uint8_t { Free, Tween, Sequence };

  // Callbacks live on the heap, apart from the tween, so that a callback which creates tweens
  // (and so grows the array) is never moved while it runs.
  struct Callbacks {
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
  };
  std::unique_ptr<Callbacks> TakeCallbacks();
  void KeepCallbacks(std::unique_ptr<Callbacks> callbacks);

  struct TweenEntry {
    Transform* target = nullptr;
    std::shared_ptr<const Lifeline> targetLife;
    std::shared_ptr<const Lifeline> ownerLife;
    std::unique_ptr<Callbacks> callbacks;
    // Start and end values; an additive tween runs from zero to its change.
    Vector3 from;
    Vector3 to;
    Vector3 applied;             // the additive change applied so far
    Quaternion rotationFrom;     // RotateTo
    Quaternion rotationTo;       // RotateTo
    Quaternion appliedRotation;  // RotateBy: the rotation of `applied`
    double loopTime = 0.0;       // seconds into the current loop
    double delayLeft = 0.0;
    std::int64_t loopIndex = 0;
    Vector3 loopOffset;  // Incremental loops: what the loops before `offsetLoop` added
    std::int64_t offsetLoop = 0;
    std::uint64_t createdFrame = 0;
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // negative: endless
    std::uint32_t slot = NoSlot;
    std::uint32_t sequence = NoSlot;  // the slot of the sequence it belongs to
    Kind kind = Kind::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    State state = State::Active;
    bool advanced = false;  // time has begun to count (delay included)
    bool started = false;   // start values taken
  };

  struct Step {
    std::function<void()> callback;
    double start = 0.0;
    double length = 0.0;
    std::uint32_t tweenSlot = NoSlot;
    StepKind kind = StepKind::Interval;
    bool joined = false;
    bool done = false;
  };

  static Step MakeStep(StepKind kind, double length = 0.0, bool joined = false) {
    Step step;
    step.kind = kind;
    step.length = length;
    step.joined = joined;
    return step;
  }

  struct SequenceEntry {
    std::vector<Step> steps;
    std::shared_ptr<const Lifeline> ownerLife;
    std::unique_ptr<std::function<void()>> onComplete;
    double time = 0.0;      // seconds into the current loop
    double duration = 0.0;  // of one loop, fixed when the sequence starts
    std::int64_t loopIndex = 0;
    std::uint64_t createdFrame = 0;
    int loops = 1;
    std::uint32_t slot = NoSlot;
    State state = State::Active;
    bool started = false;
  };

  struct Slot {
    std::uint32_t generation = 1;
    std::uint32_t index = 0;
    SlotKind kind = SlotKind::Free;
  };

  // --- creation (for Tween) ---
  TweenHandle Create(Kind kind, Transform* target, Vector3 from, Vector3 to, float duration);
  TweenHandle CreateFloat(const SceneObject* owner, float from, float to, float duration,
                          std::function<void(float)> onUpdate);
  TweenSequence CreateSequence(const SceneObject* owner);

  // --- handles ---
  std::uint32_t AllocateSlot(SlotKind kind, std::uint32_t index);
  void FreeSlot(std::uint32_t slot);
  TweenEntry* FindTween(std::uint32_t slot, std::uint32_t generation);
  SequenceEntry* FindSequence(std::uint32_t slot, std::uint32_t generation);
  const SequenceEntry& SequenceOf(const TweenEntry& e) const;
  // Delay and loops can change only until time starts counting.
  bool Configurable(const TweenEntry& e) const;
  bool IsTweenActive(const TweenEntry& e) const;
  bool IsSequenceActive(const SequenceEntry& s) const;
  void KillTweenAt(std::size_t index, bool complete);
  void KillSequenceAt(std::size_t index, bool complete);
  void AddStep(std::uint32_t slot, std::uint32_t generation, Step step, const TweenHandle* tween);

  // --- playing ---
  void AdvanceTween(std::size_t index, double dt);
  void AdvanceSequence(std::size_t index, double dt);
  void StartTween(TweenEntry& e);
  void StartSequence(SequenceEntry& s);
  // Sets the tween's values at progress p of loop `loop`; may run its update callback.
  void Pose(std::size_t index, std::int64_t loop, float p);
  // Jumps to the end state and runs the completion callback.
  void FinishTween(std::size_t index);
  void FinishSequence(std::size_t index);
  void CompleteSequenceNow(std::size_t index);
  void ResetSteps(SequenceEntry& s);
  void DieSequence(SequenceEntry& s);
  void DetachSteps(SequenceEntry& s);
  bool LinksAlive(const TweenEntry& e) const;
  bool SequenceLinksAlive(const SequenceEntry& s) const;
  double PlayLength(const TweenEntry& e) const;
  void Compact();

  const Time& _time;
  std::shared_ptr<TweenSystemLink> _link;
  std::vector<TweenEntry> _tweens;        // in creation order
  std::vector<SequenceEntry> _sequences;  // in creation order
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  // Callbacks of finished tweens, kept for the next ones: a tween given a callback mid-race takes
  // one from here rather than from the heap.
  std::vector<std::unique_ptr<Callbacks>> _spareCallbacks;
  // The same for the step lists of finished sequences.
  std::vector<std::vector<Step>> _spareSteps;
  bool _dirty = false;
};

}  // namespace Engine
