#pragma once
// A list of reactions wired up by content: each entry names a target object and what to do with
// it. The list is a value (copying a template copies its wiring), and an entry whose target has
// been destroyed is skipped, so a reaction never reaches a dead object.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {

class CallbackList {
 public:
  // Calls `method` on `target` on every Invoke while the target lives.
  template <class T>
  void Add(Ref<T> target, void (T::*method)()) {
    Add<T>(std::move(target), std::function<void(T&)>([method](T& t) { (t.*method)(); }));
  }
  // Calls `action` with `target` on every Invoke while the target lives.
  template <class T>
  void Add(Ref<T> target, std::function<void(T&)> action) {
    Writable().push_back([target = std::move(target), action = std::move(action)] {
      if (T* t = target.Get()) action(*t);
    });
  }

  // Runs the entries in the order they were added. An entry added while the list runs waits for
  // the next Invoke; the list may be destroyed by one of its own entries. Running holds on to the
  // entries as they were, and a change made meanwhile copies them first, so Invoke allocates nothing.
  void Invoke() const {
    const std::shared_ptr<const Entries> running = _entries;
    if (!running) return;
    for (const auto& entry : *running) entry();
  }

  std::size_t Size() const { return _entries ? _entries->size() : 0; }
  bool Empty() const { return Size() == 0; }
  void Clear() { _entries.reset(); }

 private:
  using Entries = std::vector<std::function<void()>>;

  // Copies shared entries before a change, so copies of a list (and a running Invoke) keep theirs.
  Entries& Writable() {
    if (!_entries) {
      _entries = std::make_shared<Entries>();
    } else if (_entries.use_count() > 1) {
      _entries = std::make_shared<Entries>(*_entries);
    }
    return *_entries;
  }

  std::shared_ptr<Entries> _entries;
};

}  // namespace Engine
