#pragma once
// The listener list of a UI control (a button's click, a slider's value change). Listeners run
// in the order they were added; one added or removed while the event is raised takes effect from
// the next raise.
#include <functional>
#include <utility>

#include "engine/core/event.h"

namespace Engine {

template <class... Args>
class UIEvent {
 public:
  using Callback = std::function<void(Args...)>;
  using ListenerId = typename Event<Args...>::ListenerId;

  ListenerId AddListener(Callback callback) { return _event.Subscribe(std::move(callback)); }
  void RemoveListener(ListenerId id) { _event.Unsubscribe(id); }
  void RemoveAllListeners() { _event.Clear(); }
  bool HasListeners() const { return _event.HasListeners(); }
  void Invoke(Args... args) { _event.Raise(args...); }

 private:
  Event<Args...> _event;
};

}  // namespace Engine
