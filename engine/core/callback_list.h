#pragma once
// A list of reactions wired up by content: each entry names a target object and what to do with
// it. The list is a value (copying a template copies its wiring), and an entry whose target has
// been destroyed is skipped, so a reaction never reaches a dead object.
#include <cstddef>
#include <functional>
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
    _entries.push_back([target = std::move(target), action = std::move(action)] {
      if (T* t = target.Get()) action(*t);
    });
  }

  // Runs the entries in the order they were added. An entry added while the list runs waits for
  // the next Invoke; the list may be destroyed by one of its own entries.
  void Invoke() const {
    const auto entries = _entries;
    for (const auto& entry : entries) entry();
  }

  std::size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  void Clear() { _entries.clear(); }

 private:
  std::vector<std::function<void()>> _entries;
};

}  // namespace Engine
