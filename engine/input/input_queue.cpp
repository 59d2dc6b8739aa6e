/*
 * Hands over queued events by swapping buffers, then tops up the incoming one's capacity.
 */
#include "engine/input/input_queue.h"

#include <utility>

namespace Engine {

void InputQueue::TakeAll(std::vector<InputEvent>& out) {
  out.clear();
  std::swap(out, _events);
  if (_events.capacity() < ReservedEvents) _events.reserve(ReservedEvents);
}

}  // namespace Engine
