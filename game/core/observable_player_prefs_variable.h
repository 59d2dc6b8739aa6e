#pragma once
// A saved value that screens show live (money, keys, the settings switches). It only holds the
// value: the game data repository reads and writes storage.
//
// Read with Value(), write with SetValue(v). Every SetValue raises Changed, also when the new value
// equals the old one, so a counter redraws on each assignment.
#include <utility>

#include "engine/core/event.h"

namespace Tolvane::Core {

template <class T>
class ObservablePlayerPrefsVariable {
 public:
  // Raised after each assignment, with the new value already in place.
  Engine::Event<> Changed;

  explicit ObservablePlayerPrefsVariable(T defaultValue)
      : _defaultValue(defaultValue), _value(std::move(defaultValue)) {}

  const T& DefaultValue() const { return _defaultValue; }

  const T& Value() const { return _value; }
  void SetValue(T value) {
    _value = std::move(value);
    Changed.Raise();
  }

  // Goes back to the value given at construction, notifying like any other assignment.
  void Reset() { SetValue(_defaultValue); }

 private:
  const T _defaultValue;
  T _value;
};

}  // namespace Tolvane::Core
