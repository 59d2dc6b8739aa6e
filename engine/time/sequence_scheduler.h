#pragma once
// Runs the timed sequences and delayed calls of every component.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/system.h"
#include "engine/time/sequence.h"

namespace Engine {

class Component;
class Time;

class SequenceScheduler final : public System {
 public:
  // Room for a race's worth of waiting calls (every eaten item waits to grow back), so that
  // asking for one does not allocate in play.
  static constexpr std::size_t RESERVED_CALLS = 256;
  explicit SequenceScheduler(const Time& time) : _time(time) { _calls.reserve(RESERVED_CALLS); }
  ~SequenceScheduler() override;

  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(SequenceHandle handle) const;
  std::size_t RunningCount() const;

  void CallAfter(Component& owner, float seconds, std::function<void()> call);
  void CancelCalls(Component& owner);

  void PhysicsStep(float fixedStep) override;
  void Frame(float deltaTime) override;
  void EndOfFrame() override;

 private:
  struct Entry {
    Sequence::Handle handle;
    Component* owner;
    std::uint64_t id;
    double resumeAt = 0.0;
    std::uint64_t waitedInFrame = 0;
    std::uint64_t waitedInStep = 0;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
  };
  struct DelayedCall {
    Component* owner;
    double dueAt;
    std::uint64_t queuedInFrame;
    std::function<void()> call;
    bool cancelled = false;
  };

  // Resumes the entry; returns false once it has finished or was stopped (and is destroyed).
  void Resume(Entry& entry);
  void RecordWait(Entry& entry);
  void Finish(Entry& entry);
  template <class Ready>
  void ResumeWhere(WaitKind kind, Ready ready);
  void RemoveFinished();

  const Time& _time;
  std::vector<Entry> _entries;
  std::vector<DelayedCall> _calls;
  std::uint64_t _nextId = 0;
  bool _anyFinished = false;
  bool _firingCalls = false;
  int _iterating = 0;
};

}  // namespace Engine
