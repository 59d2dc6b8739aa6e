#pragma once
// Timed sequences: C++20 coroutines started on a component with StartSequence.
//
//   Sequence Complete(Ref<BaseUnit> unit) { co_await Wait::Seconds(5); ... }
//   StartSequence(Complete(unit));
//
// A sequence runs at once up to its first wait. Parameters must be values or Ref<T>, never
// references, and a capturing lambda must not itself be a coroutine: the suspended frame
// outlives both.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

enum class WaitKind : std::uint8_t { None, Seconds, NextPhysicsStep, NextFrame, EndOfFrame };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0.0f;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : _handle(std::exchange(o._handle, nullptr)) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, nullptr);
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  // Hands the coroutine frame to the scheduler, which destroys it.
  Handle Release() { return std::exchange(_handle, nullptr); }

 private:
  explicit Sequence(Handle h) : _handle(h) {}
  void Reset() {
    if (_handle) std::exchange(_handle, nullptr).destroy();
  }
  Handle _handle;
};

// Identifies one running sequence, for stopping it.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::uint64_t id) : _id(id) {}
  std::uint64_t Id() const { return _id; }
  explicit operator bool() const { return _id != 0; }

 private:
  std::uint64_t _id = 0;
};

namespace Wait {

struct Awaiter {
  WaitKind kind;
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Resumes in the later frame by whose end this many seconds of game time have passed, counted
// from the end of the frame it is asked for in.
inline Awaiter Seconds(float seconds) { return {WaitKind::Seconds, seconds}; }
// Resumes after the next physics step (after its contacts have been delivered).
inline Awaiter NextPhysicsStep() { return {WaitKind::NextPhysicsStep}; }
// Resumes in the next frame, after the frame hooks.
inline Awaiter NextFrame() { return {WaitKind::NextFrame}; }
// Resumes at the end of this frame, after rendering.
inline Awaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }

}  // namespace Wait
}  // namespace Engine
