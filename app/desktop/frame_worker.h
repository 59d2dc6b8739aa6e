#pragma once
// A thread kept for the whole run that does one job a frame beside the calling thread: starting
// a thread every frame would cost its creation and heap allocations each time.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace Tolvane::App {

class FrameWorker {
 public:
  explicit FrameWorker(std::function<void()> job);
  FrameWorker(const FrameWorker&) = delete;
  FrameWorker& operator=(const FrameWorker&) = delete;
  ~FrameWorker();

  // Runs the job once on the worker. Each Start is followed by a Wait before the next.
  void Start();
  // Until the job started last is done; what it threw is thrown here.
  void Wait();

 private:
  void Loop();

  std::function<void()> _job;
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _pending = false;
  bool _quit = false;
  std::exception_ptr _error;
  std::thread _thread;  // last: started once everything above is ready
};

}  // namespace Tolvane::App
