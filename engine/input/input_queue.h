#pragma once
// Input events waiting for the next routing step of the frame. The front end and tests push; the
// UI system takes everything at once at the start of a frame.
#include <cstddef>
#include <vector>

#include "engine/input/input_event.h"

namespace Engine {

class InputQueue {
 public:
  // Room for a busy frame's events (a press, a few moves, a release from the finger and a tap from
  // a script), kept in both buffers, so the first busy frame of a game does not allocate.
  static constexpr std::size_t ReservedEvents = 16;

  InputQueue() { _events.reserve(ReservedEvents); }

  void Push(InputEvent event) { _events.push_back(std::move(event)); }
  bool Empty() const { return _events.empty(); }
  std::size_t Size() const { return _events.size(); }
  void Clear() { _events.clear(); }

  // Moves every queued event into `out` (replacing its contents). The two buffers trade storage,
  // so a steady stream of events allocates nothing once both have grown.
  void TakeAll(std::vector<InputEvent>& out);

 private:
  std::vector<InputEvent> _events;
};

}  // namespace Engine
