#include "engine/util/json_reader.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <set>
#include <utility>

namespace Engine {

namespace {

using nlohmann::json;

std::string Where(std::string_view member) { return "member '" + std::string(member) + "'"; }

// Walks the text once without building anything, to refuse deep nesting and repeated members
// before the library builds a value (which it would do for any depth, keeping the last duplicate).
class StructureCheck {
 public:
  explicit StructureCheck(int maxDepth) : _maxDepth(maxDepth) {}

  const std::string& Error() const { return _error; }

  // The library's event interface; its names are fixed by the library.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool string(json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool start_object(std::size_t) { return Open(); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_array() { return Close(); }
  bool key(json::string_t& name) {
    if (!_open.back().insert(name).second) {
      _error = Where(PrintableMemberName(name)) + " appears twice";
      return false;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const json::exception& error) {
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
    std::string_view text = error.what();
    if (const auto tagEnd = text.find("] "); text.starts_with("[json.") && tagEnd != text.npos) {
      text.remove_prefix(tagEnd + 2);
    }
    _error = "not valid JSON: " + std::string(text);
    return false;
  }

 private:
  bool Open() {
    if (static_cast<int>(_open.size()) >= _maxDepth) {
      _error = "nested deeper than " + std::to_string(_maxDepth) + " levels";
      return false;
    }
    _open.emplace_back();  // arrays get an unused set of names: one stack serves both
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  int _maxDepth;
  std::vector<std::set<std::string>> _open;
  std::string _error;
};

// JSON text in ASCII only, so that cutting it short cannot split a character; bytes that are not
// UTF-8 (a name the program made up, not one parsed from a file) become U+FFFD.
std::string AsciiJson(const json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/true, json::error_handler_t::replace);
}

std::string CutShort(std::string text) {
  constexpr std::size_t maxLength = 60;
  if (text.size() > maxLength) text = text.substr(0, maxLength) + "...";
  return text;
}

std::string TypeName(const json& value) {
  switch (value.type()) {
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a float";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    default: return "an unsupported value";
  }
}

Failure Expected(std::string_view member, std::string_view expected, const json& found) {
  return Failure{Where(member) + ": expected " + std::string(expected) + ", found " + TypeName(found)};
}

// Finds the member, or says why it cannot be read. nullptr with no failure means "absent".
Result<const json*> FindMember(const json& object, std::string_view member) {
  if (!object.is_object()) {
    return Failure{Where(member) + ": cannot be read from " + TypeName(object) + ", expected an object"};
  }
  const auto it = object.find(member);
  return it == object.end() ? nullptr : &*it;
}

Result<std::int32_t> ToInt32(const json& value, std::string_view member) {
  if (!value.is_number_integer()) return Expected(member, "a 32-bit integer", value);
  if (const auto number = AsInt32(value)) return *number;
  return Failure{Where(member) + ": " + DescribeJson(value) + " is outside the 32-bit integer range"};
}

Result<float> ToFloat(const json& value, std::string_view member) {
  if (!value.is_number()) return Expected(member, "a number", value);
  if (const auto number = AsFloat(value)) return *number;
  return Failure{Where(member) + ": " + DescribeJson(value) + " is outside the float range"};
}

Result<bool> ToBool(const json& value, std::string_view member) {
  if (!value.is_boolean()) return Expected(member, "a boolean", value);
  return value.get<bool>();
}

Result<std::string> ToString(const json& value, std::string_view member) {
  if (!value.is_string()) return Expected(member, "a string", value);
  return value.get<std::string>();
}

Result<std::vector<std::string>> ToStringArray(const json& value, std::string_view member) {
  if (!value.is_array()) return Expected(member, "an array of strings", value);
  std::vector<std::string> strings;
  strings.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const json& element = value[i];
    if (!element.is_string()) {
      return Failure{Where(member) + "[" + std::to_string(i) + "]: expected a string, found " +
                     TypeName(element)};
    }
    strings.push_back(element.get<std::string>());
  }
  return strings;
}

template <typename T, typename Convert>
Result<T> ReadRequired(const json& object, std::string_view member, Convert convert) {
  auto found = FindMember(object, member);
  if (!found) return Failure{found.Error()};
  if (found.Value() == nullptr) return Failure{Where(member) + ": missing"};
  return convert(*found.Value(), member);
}

template <typename T, typename Convert>
Result<T> ReadOptional(const json& object, std::string_view member, T fallback, Convert convert) {
  auto found = FindMember(object, member);
  if (!found) return Failure{found.Error()};
  if (found.Value() == nullptr) return fallback;
  return convert(*found.Value(), member);
}

}  // namespace

Result<json> ParseJson(std::string_view text, int maxDepth) {
  try {
    StructureCheck check(maxDepth);
    if (!json::sax_parse(text.begin(), text.end(), &check) || !check.Error().empty()) {
      return Failure{check.Error().empty() ? "not valid JSON" : check.Error()};
    }
    json value = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return Failure{"not valid JSON"};
    return value;
  } catch (...) {
    // Only running out of memory gets here: a failure to read the file, not a reason to stop the game.
    return Failure{"could not be parsed"};
  }
}

std::optional<std::int32_t> AsInt32(const json& value) noexcept {
  constexpr auto low = std::numeric_limits<std::int32_t>::min();
  constexpr auto high = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(high)) return static_cast<std::int32_t>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= low && number <= high) return static_cast<std::int32_t>(number);
  }
  return std::nullopt;
}

std::optional<float> AsFloat(const json& value) noexcept {
  if (!value.is_number()) return std::nullopt;
  const auto number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(number);
}

std::string DescribeJson(const json& value) { return CutShort(AsciiJson(value)); }

std::string PrintableMemberName(std::string_view name) {
  const std::string quoted = AsciiJson(json(std::string(name)));
  return CutShort(quoted.substr(1, quoted.size() - 2));
}

Result<std::int32_t> ReadInt32(const json& object, std::string_view member) {
  return ReadRequired<std::int32_t>(object, member, ToInt32);
}
Result<std::int32_t> ReadInt32(const json& object, std::string_view member, std::int32_t fallback) {
  return ReadOptional<std::int32_t>(object, member, fallback, ToInt32);
}

Result<float> ReadFloat(const json& object, std::string_view member) {
  return ReadRequired<float>(object, member, ToFloat);
}
Result<float> ReadFloat(const json& object, std::string_view member, float fallback) {
  return ReadOptional<float>(object, member, fallback, ToFloat);
}

Result<bool> ReadBool(const json& object, std::string_view member) {
  return ReadRequired<bool>(object, member, ToBool);
}
Result<bool> ReadBool(const json& object, std::string_view member, bool fallback) {
  return ReadOptional<bool>(object, member, fallback, ToBool);
}

Result<std::string> ReadString(const json& object, std::string_view member) {
  return ReadRequired<std::string>(object, member, ToString);
}
Result<std::string> ReadString(const json& object, std::string_view member, std::string fallback) {
  return ReadOptional<std::string>(object, member, std::move(fallback), ToString);
}

Result<std::vector<std::string>> ReadStringArray(const json& object, std::string_view member) {
  return ReadRequired<std::vector<std::string>>(object, member, ToStringArray);
}
Result<std::vector<std::string>> ReadStringArray(const json& object, std::string_view member,
                                                 std::vector<std::string> fallback) {
  return ReadOptional<std::vector<std::string>>(object, member, std::move(fallback), ToStringArray);
}

}  // namespace Engine
