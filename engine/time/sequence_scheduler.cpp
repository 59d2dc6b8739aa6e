/*
 * Runs coroutines and delayed calls for components, driven by the PhysicsStep, Frame and
 * EndOfFrame hooks. Start runs a sequence up to its first wait, RecordWait notes when that wait
 * began, and a later pass for the same kind of wait resumes it. While a Start or a pass is on the
 * stack, _iterating is above zero and finished entries are only marked, so positions in _entries
 * hold until the outermost one removes them. The owner's _runningSequences and _pendingCalls are
 * kept in step with this, because the stop and cancel paths return early when they are zero.
 */
#include "engine/time/sequence_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/util/log.h"

namespace Engine {

namespace {
// Game time sums frame times in double; this keeps 25 frames of 0.02 s equal to 0.5 s.
constexpr double TimeTolerance = 1e-6;
}

SequenceScheduler::~SequenceScheduler() {
  // Frames are destroyed directly and not through Finish, which would write to the owners'
  // counters.
  for (Entry& e : _entries) {
    if (!e.done && e.handle) e.handle.destroy();
  }
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  // The frame now belongs to this function: it must be stored in an entry or destroyed on the way
  // out.
  Sequence::Handle handle = sequence.Release();
  if (!handle) return {};
  if (!owner.CanStartSequences()) {
    LogWarning(owner.Name(), "a sequence cannot start on an inactive component");
    handle.destroy();
    return {};
  }
  // Counting starts at 1, since id 0 marks an empty handle.
  const std::uint64_t id = ++_nextId;
  _entries.push_back(Entry{handle, &owner, id});
  ++owner._runningSequences;
  const std::size_t index = _entries.size() - 1;
  // Counts as an iteration so that a Stop or a nested Start inside the coroutine cannot erase
  // entries and shift this index.
  ++_iterating;
  Resume(_entries[index]);
  --_iterating;
  if (_iterating == 0 && _anyFinished) RemoveFinished();
  // A sequence that ended or was stopped before its first wait yields an empty handle.
  return IsRunning(SequenceHandle{id}) ? SequenceHandle{id} : SequenceHandle{};
}

void SequenceScheduler::Resume(Entry& entryRef) {
  // The entry may move while the coroutine runs (it can start other sequences), so find it again
  // by position afterwards.
  const std::size_t index = static_cast<std::size_t>(&entryRef - _entries.data());
  Sequence::Handle handle = entryRef.handle;
  // Makes Stop and StopAll defer to stopRequested, as a coroutine may be destroyed only while
  // suspended, and keeps nested passes from resuming it again.
  entryRef.running = true;
  handle.resume();
  Entry& entry = _entries[index];
  entry.running = false;
  // An exception that escaped the coroutine was kept in its promise. It is logged and ends this
  // sequence alone; the rest of the pass goes on.
  if (auto error = handle.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      LogError(entry.owner->Name(), std::string("sequence failed: ") + e.what());
    } catch (...) {
      LogError(entry.owner->Name(), "sequence failed");
    }
    Finish(entry);
    return;
  }
  if (handle.done() || entry.stopRequested) {
    Finish(entry);
    return;
  }
  RecordWait(entry);
}

void SequenceScheduler::RecordWait(Entry& entry) {
  const auto& promise = entry.handle.promise();
  entry.waitedInFrame = _time.FrameCount();
  entry.waitedInStep = _time.PhysicsStepCount();
  // Counted from the end of the current frame: if that is 10.0, a wait of 0.5 is due at 10.5.
  if (promise.wait == WaitKind::Seconds) entry.resumeAt = _time.FrameEndTime() + promise.seconds;
}

void SequenceScheduler::Finish(Entry& entry) {
  if (entry.done) return;
  // Set before the frame is destroyed, so that a repeated Finish returns at the check above. The
  // entry itself stays until RemoveFinished.
  entry.done = true;
  entry.handle.destroy();
  entry.handle = nullptr;
  --entry.owner->_runningSequences;
  _anyFinished = true;
}

// The handle of a sequence that has already ended matches no live entry, so stopping it again does
// nothing.
void SequenceScheduler::Stop(SequenceHandle handle) {
  if (!handle) return;
  for (Entry& e : _entries) {
    if (e.id != handle.Id() || e.done) continue;
    if (e.running) {
      e.stopRequested = true;  // stopped from inside itself: destroyed once it suspends
    } else {
      Finish(e);
    }
    break;
  }
  if (_iterating == 0 && _anyFinished) RemoveFinished();
}

void SequenceScheduler::StopAll(Component& owner) {
  if (owner._runningSequences == 0) return;
  for (Entry& e : _entries) {
    if (e.owner != &owner || e.done) continue;
    if (e.running) {
      // A sequence that stops its own component's sequences still runs on to its next wait or its
      // end.
      e.stopRequested = true;
    } else {
      Finish(e);
    }
  }
  if (_iterating == 0 && _anyFinished) RemoveFinished();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  if (!handle) return false;
  // A sequence asked to stop no longer counts as running here, though RunningCount includes it
  // until its frame is destroyed.
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Entry& e) { return e.id == handle.Id() && !e.done && !e.stopRequested; });
}

std::size_t SequenceScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.done; }));
}

template <class Ready>
void SequenceScheduler::ResumeWhere(WaitKind kind, Ready ready) {
  ++_iterating;
  const std::size_t count = _entries.size();  // sequences started now wait for the next pass
  // Goes by index because a resumed coroutine may start others and make the vector reallocate.
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = _entries[i];
    // done is tested first: a finished entry has a null handle, whose promise must not be read.
    if (e.done || e.running || e.handle.promise().wait != kind || !ready(e)) continue;
    Resume(e);
  }
  --_iterating;
  if (_iterating == 0 && _anyFinished) RemoveFinished();
}

void SequenceScheduler::PhysicsStep(float) {
  const std::uint64_t step = _time.PhysicsStepCount();
  // A wait recorded at step count 7 is ready once the count is 8, not again within the same step.
  ResumeWhere(WaitKind::NextPhysicsStep, [step](const Entry& e) { return e.waitedInStep < step; });
}

void SequenceScheduler::Frame(float) {
  const std::uint64_t frame = _time.FrameCount();
  // A wait ends in the frame by whose end its time has passed.
  const double now = _time.FrameEndTime();
  // The frame test makes even a wait of 0 seconds last until a later frame. It also keeps a
  // sequence resumed here that then asks for NextFrame out of the pass below.
  ResumeWhere(WaitKind::Seconds, [&](const Entry& e) {
    return e.waitedInFrame < frame && now + TimeTolerance >= e.resumeAt;
  });
  ResumeWhere(WaitKind::NextFrame, [frame](const Entry& e) { return e.waitedInFrame < frame; });

  // Delayed calls, in the order they were made; calls made now wait for a later frame.
  if (_calls.empty()) return;
  // Stops CancelCalls from erasing while the loop relies on positions in _calls.
  _firingCalls = true;
  const std::size_t count = _calls.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_calls[i].cancelled || _calls[i].queuedInFrame >= frame || now + TimeTolerance < _calls[i].dueAt) continue;
    // Marked and uncounted before it runs, so that a CancelCalls made from inside the call does
    // not lower the owner's count a second time.
    _calls[i].cancelled = true;
    Component* owner = _calls[i].owner;
    // Moved out because the call may queue another, and a reallocation would move the function
    // while it runs.
    std::function<void()> call = std::move(_calls[i].call);
    --owner->_pendingCalls;
    call();
  }
  _firingCalls = false;
  std::erase_if(_calls, [](const DelayedCall& c) { return c.cancelled; });
}

void SequenceScheduler::EndOfFrame() {
  // Needs no frame test: a pass visits each entry once, so a sequence that waits for EndOfFrame
  // again resumes in the next pass.
  ResumeWhere(WaitKind::EndOfFrame, [](const Entry&) { return true; });
}

void SequenceScheduler::RemoveFinished() {
  std::erase_if(_entries, [](const Entry& e) { return e.done; });
  _anyFinished = false;
}

void SequenceScheduler::CallAfter(Component& owner, float seconds, std::function<void()> call) {
  _calls.push_back({&owner, _time.FrameEndTime() + seconds, _time.FrameCount(), std::move(call)});
  ++owner._pendingCalls;
}

void SequenceScheduler::CancelCalls(Component& owner) {
  if (owner._pendingCalls == 0) return;
  for (DelayedCall& c : _calls) {
    if (c.owner == &owner && !c.cancelled) {
      c.cancelled = true;
      --owner._pendingCalls;
    }
  }
  if (!_firingCalls) std::erase_if(_calls, [](const DelayedCall& c) { return c.cancelled; });
}

// ------------------------------------------------- the component side

SequenceHandle Component::StartSequence(Sequence sequence) {
  return GetWorld().Get<SequenceScheduler>().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
  if (handle) GetWorld().Get<SequenceScheduler>().Stop(handle);
  // Emptied in the caller's variable too, so it no longer names the stopped sequence.
  handle = {};
}

void Component::StopAllSequences() {
  if (_runningSequences > 0) GetWorld().Get<SequenceScheduler>().StopAll(*this);
}

void Component::CallAfter(float seconds, std::function<void()> call) {
  GetWorld().Get<SequenceScheduler>().CallAfter(*this, seconds, std::move(call));
}

void Component::CancelDelayedCalls() {
  if (_pendingCalls > 0) GetWorld().Get<SequenceScheduler>().CancelCalls(*this);
}

}  // namespace Engine
