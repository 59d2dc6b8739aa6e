#pragma once
// Asks long work (making a sound) to end early: the worker reads it, any thread may raise it.
// A plain atomic flag rather than std::stop_token, which the browser build's library lacks.
#include <atomic>

namespace Engine::Audio {

class StopSignal {
 public:
  StopSignal() = default;  // never raised
  explicit StopSignal(const std::atomic<bool>& flag) : _flag(&flag) {}

  bool StopRequested() const { return _flag != nullptr && _flag->load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>* _flag = nullptr;
};

}  // namespace Engine::Audio
