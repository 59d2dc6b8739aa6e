#pragma once
// A value or the reason there is none: what readers of files and disk writes hand back instead of
// throwing, so that a bad file or a full disk is an ordinary outcome the caller reports.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

// What went wrong, in words meant for a log line or an error naming the file.
struct Failure {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : _value(std::move(value)) {}  // NOLINT: implicit on purpose, like std::optional
  Result(Failure failure) : _error(std::move(failure.message)) {}  // NOLINT

  bool IsOk() const { return _value.has_value(); }
  explicit operator bool() const { return IsOk(); }

  // Only valid when IsOk(); asking a failure for its value throws std::bad_optional_access.
  const T& Value() const& { return _value.value(); }
  T& Value() & { return _value.value(); }
  T&& Value() && { return std::move(_value.value()); }
  T ValueOr(T fallback) const { return _value ? *_value : std::move(fallback); }

  // Empty when IsOk().
  const std::string& Error() const { return _error; }

 private:
  std::optional<T> _value;
  std::string _error;
};

// The outcome of an action that yields nothing but success or a reason.
using Status = Result<std::monostate>;

inline Status Ok() { return Status(std::monostate{}); }

}  // namespace Engine
