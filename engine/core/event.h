#pragma once
// Multicast notifications. Listeners run synchronously in subscription order; a listener added
// while the event is being raised is first called on the next raise. A Connection held by a
// listener unsubscribes it when the connection dies, so a destroyed listener is never called.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <deque>

namespace Engine {

// Cuts a subscription when destroyed (or on Disconnect). Movable, not copyable.
class Connection {
 public:
  Connection() = default;
  Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
  Connection(Connection&& o) noexcept : _disconnect(std::exchange(o._disconnect, nullptr)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      _disconnect = std::exchange(o._disconnect, nullptr);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (_disconnect) std::exchange(_disconnect, nullptr)();
  }
  bool Connected() const { return static_cast<bool>(_disconnect); }

 private:
  std::function<void()> _disconnect;
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { _state->alive = false; }

  // Subscribes and returns an id for Unsubscribe.
  ListenerId Subscribe(Callback callback) {
    const ListenerId id = ++_state->nextId;
    _state->listeners.push_back({id, std::move(callback), false});
    return id;
  }
  void Unsubscribe(ListenerId id) {
    for (auto& l : _state->listeners) {
      if (l.id == id) l.removed = true;  // erased lazily so a raise in progress stays valid
    }
    _state->dirty = true;
    if (_state->raising == 0) Compact();
  }
  // Subscribes for as long as the returned connection lives.
  [[nodiscard]] Connection Connect(Callback callback) {
    const ListenerId id = Subscribe(std::move(callback));
    std::weak_ptr<State> weak = _state;
    return Connection([weak, id, this] {
      if (auto s = weak.lock(); s && s->alive) Unsubscribe(id);
    });
  }

  void Raise(Args... args) {
    auto state = _state;  // keeps the list alive if a listener destroys the event's owner
    const std::size_t count = state->listeners.size();
    ++state->raising;
    for (std::size_t i = 0; i < count && state->alive; ++i) {
      // A deque keeps this element in place even if the listener subscribes another one.
      Listener& listener = state->listeners[i];
      if (!listener.removed) listener.callback(args...);
    }
    --state->raising;
    if (state->alive && state->raising == 0 && state->dirty) Compact();
  }
  void operator()(Args... args) { Raise(args...); }

  bool HasListeners() const {
    for (const auto& l : _state->listeners) {
      if (!l.removed) return true;
    }
    return false;
  }
  void Clear() {
    for (auto& l : _state->listeners) l.removed = true;
    _state->dirty = true;
    if (_state->raising == 0) Compact();
  }

 private:
  struct Listener {
    ListenerId id;
    Callback callback;
    bool removed = false;
  };
  struct State {
    std::deque<Listener> listeners;
    ListenerId nextId = 0;
    int raising = 0;
    bool dirty = false;
    bool alive = true;
  };
  void Compact() {
    std::erase_if(_state->listeners, [](const Listener& l) { return l.removed; });
    _state->dirty = false;
  }

  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Engine
