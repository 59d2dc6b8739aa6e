/*
 * Runs the same job on its own thread when Start asks. The mutex guards the flags and the error;
 * the job itself runs unlocked, and Wait returns once it is done.
 */
#include "app/desktop/frame_worker.h"

#include <utility>

namespace Tolvane::App {

FrameWorker::FrameWorker(std::function<void()> job) : _job(std::move(job)), _thread([this] { Loop(); }) {}

FrameWorker::~FrameWorker() {
  {
    std::lock_guard lock(_mutex);
    _quit = true;
  }
  _changed.notify_all();
  _thread.join();
}

void FrameWorker::Start() {
  {
    std::lock_guard lock(_mutex);
    _pending = true;
  }
  _changed.notify_all();
}

void FrameWorker::Wait() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return !_pending; });
  // Cleared as it is thrown, so one failure is reported once.
  if (_error) std::rethrow_exception(std::exchange(_error, nullptr));
}

void FrameWorker::Loop() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _changed.wait(lock, [this] { return _pending || _quit; });
    // Checked first, so a job still waiting at shutdown is not run.
    if (_quit) return;
    lock.unlock();
    std::exception_ptr error;
    try {
      _job();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    _error = error;
    _pending = false;
    _changed.notify_all();
  }
}

}  // namespace Tolvane::App
