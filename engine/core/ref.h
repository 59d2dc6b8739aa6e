#pragma once
// A reference to a scene object or component that may outlive it. It tests false once its target
// has been destroyed; dereferencing a dead reference throws instead of touching freed memory.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/object.h"

namespace Engine {

class DestroyedObjectError : public std::logic_error {
 public:
  DestroyedObjectError() : std::logic_error("access through a reference to a destroyed object") {}
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target), _lifeline(target ? target->GetLifeline() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : _target(other.Get()), _lifeline(_target ? other.GetLifeline() : nullptr) {}

  explicit operator bool() const { return _target && _lifeline->alive; }
  // The target, or nullptr when it is gone.
  T* Get() const { return *this ? _target : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  // True when both name the same object (two dead references to one object stay equal). Each
  // object has its own lifeline, kept while a reference holds it, so a newcomer built where a
  // destroyed object lay is never taken for it.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return _lifeline == other.GetLifeline();
  }
  bool operator==(std::nullptr_t) const { return !*this; }
  bool operator==(const T* other) const { return Get() == other; }

  const std::shared_ptr<const Engine::Lifeline>& GetLifeline() const { return _lifeline; }
  // The pointer as stored, whether alive or not. Its address may since hold another object:
  // compare references with ==, which knows the difference.
  const T* Raw() const { return _target; }

 private:
  T& Checked() const {
    if (!*this) throw DestroyedObjectError();
    return *_target;
  }

  T* _target = nullptr;
  std::shared_ptr<const Engine::Lifeline> _lifeline;
};

}  // namespace Engine
