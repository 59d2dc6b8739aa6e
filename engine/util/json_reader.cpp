#include "engine/util/json_reader.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

namespace Engine {

namespace {

using nlohmann::json;

// Finds the first place where arrays and objects nest deeper than maxDepth, skipping string
// contents. Done before parsing so that a hostile file is refused before anything is built from it.
std::optional<std::size_t> FindExcessiveNesting(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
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

std::string Where(std::string_view member) { return "member '" + std::string(member) + "'"; }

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
  constexpr auto Min = std::numeric_limits<std::int32_t>::min();
  constexpr auto Max = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(Max)) return static_cast<std::int32_t>(v);
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= Min && v <= Max) return static_cast<std::int32_t>(v);
  } else {
    return Expected(member, "a 32-bit integer", value);
  }
  return Failure{Where(member) + ": " + value.dump() + " is outside the 32-bit integer range"};
}

Result<float> ToFloat(const json& value, std::string_view member) {
  if (!value.is_number()) return Expected(member, "a number", value);
  const auto v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
    return Failure{Where(member) + ": " + value.dump() + " is outside the float range"};
  }
  return static_cast<float>(v);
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
  if (const auto at = FindExcessiveNesting(text, maxDepth)) {
    return Failure{"nested deeper than " + std::to_string(maxDepth) + " levels at byte " + std::to_string(*at)};
  }
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    return Failure{e.what()};
  } catch (const std::exception& e) {
    // Out of memory on an enormous document is a failure to read it, not a reason to stop the game.
    return Failure{std::string("cannot parse: ") + e.what()};
  }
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
