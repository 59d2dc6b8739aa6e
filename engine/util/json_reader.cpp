#include "engine/util/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace Engine {

namespace {

using nlohmann::json;

std::string Where(std::string_view member) { return "member '" + std::string(member) + "'"; }

// Builds the value from the library's parse events, refusing deep nesting and repeated members
// as they are met (the library's own builder takes any depth and keeps the last duplicate).
class StrictBuilder {
 public:
  explicit StrictBuilder(int maxDepth, std::optional<std::span<const std::string_view>> kept = std::nullopt)
      : _maxDepth(maxDepth), _kept(kept) {}

  json& Value() { return _root; }
  const std::string& Error() const { return _error; }

  // The library's event interface; its names are fixed by the library.
  bool null() { return Skipped() || Add(nullptr); }
  bool boolean(bool value) { return Skipped() || Add(value); }
  bool number_integer(json::number_integer_t value) { return Skipped() || Add(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Skipped() || Add(value); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Skipped() || Add(value); }
  bool string(json::string_t& value) { return Skipped() || Add(std::move(value)); }
  bool binary(json::binary_t& value) { return Skipped() || Add(json::binary(std::move(value))); }
  bool start_object(std::size_t) { return SkipOpen() && (_skipping || Open(json::object())); }
  bool end_object() { return SkipClose() || Close(); }
  bool start_array(std::size_t) { return SkipOpen() && (_skipping || Open(json::array())); }
  bool end_array() { return SkipClose() || Close(); }
  bool key(json::string_t& name) {
    if (_skipping) return true;
    if (_kept && _open.size() == 1 && !IsKept(name)) {
      _skipping = true;
      _skipLevel = 0;
      return true;
    }
    // try_emplace leaves `name` alone when the member exists, so the message can still use it.
    auto [member, added] = _open.back()->get_ref<json::object_t&>().try_emplace(std::move(name));
    if (!added) {
      _error = Where(PrintableMemberName(name)) + " appears twice";
      return false;
    }
    _member = &member->second;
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
  bool IsKept(std::string_view name) const {
    for (const std::string_view kept : *_kept) {
      if (kept == name) return true;
    }
    return false;
  }
  // A scalar inside a skipped member; true when it was skipped. A scalar member ends the skip.
  bool Skipped() {
    if (!_skipping) return false;
    if (_skipLevel == 0) _skipping = false;
    return true;
  }
  // An array or object opening inside a skipped member (false when that is too deep).
  bool SkipOpen() {
    if (!_skipping) return true;
    if (static_cast<int>(_open.size()) + _skipLevel >= _maxDepth) {
      _error = "nested deeper than " + std::to_string(_maxDepth) + " levels";
      return false;
    }
    ++_skipLevel;
    return true;
  }
  // True when the closing bracket belonged to a skipped member.
  bool SkipClose() {
    if (!_skipping) return false;
    if (--_skipLevel == 0) _skipping = false;
    return true;
  }

  // Puts a value where the text has it: the whole value, the next element of the innermost open
  // array, or the member whose name came last.
  json& Place(json value) {
    if (_open.empty()) return _root = std::move(value);
    json& parent = *_open.back();
    if (parent.is_array()) {
      auto& elements = parent.get_ref<json::array_t&>();
      elements.push_back(std::move(value));
      return elements.back();
    }
    return *_member = std::move(value);
  }
  bool Add(json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(json container) {
    if (static_cast<int>(_open.size()) >= _maxDepth) {
      _error = "nested deeper than " + std::to_string(_maxDepth) + " levels";
      return false;
    }
    // Only the innermost open array grows, so the addresses held here stay valid.
    _open.push_back(&Place(std::move(container)));
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  int _maxDepth;
  std::optional<std::span<const std::string_view>> _kept;
  bool _skipping = false;
  int _skipLevel = 0;  // arrays and objects open inside the skipped member
  json _root;
  std::vector<json*> _open;
  json* _member = nullptr;
  std::string _error;
};

// The library ends its input at a NUL byte as if the text ended there, so whatever follows one
// would go unread; no JSON text holds a raw NUL, so any is refused up front.
std::optional<std::string> NulByteError(std::string_view text) {
  const std::size_t at = text.find('\0');
  if (at == text.npos) return std::nullopt;
  const std::size_t lineStart = text.rfind('\n', at);
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  const std::size_t column = at - (lineStart == text.npos ? 0 : lineStart + 1) + 1;
  return "not valid JSON: a NUL byte at line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The code unit of a \uXXXX escape whose backslash is at `at`, if there is one.
std::optional<unsigned> EscapedUnit(std::string_view text, std::size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
  unsigned unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    unit = unit * 16 + digit;
  }
  return unit;
}

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Other programs write half a surrogate pair when they cut a string in the middle of a character;
// the library refuses the whole text for it. Each escape that is not half of a pair becomes
// \ufffd, as bytes that are not UTF-8 become U+FFFD when we write. The escape keeps its length, so
// positions in error messages still match the text as written. nullopt when nothing needs it,
// which spares copying the text.
std::optional<std::string> ReplaceLoneSurrogates(std::string_view text) {
  std::optional<std::string> repaired;
  for (std::size_t at = text.find('\\'); at != text.npos; at = text.find('\\', at)) {
    // In a run of backslashes the pairs are escaped backslashes; an odd one out starts an escape.
    // Outside strings a backslash makes the text invalid either way.
    std::size_t next = text.find_first_not_of('\\', at);
    if (next == text.npos) break;
    const std::size_t escape = next - 1;
    if ((next - at) % 2 == 1) {
      if (const auto unit = EscapedUnit(text, escape)) {
        const auto following = EscapedUnit(text, escape + 6);
        if (IsHighSurrogate(*unit) && following && IsLowSurrogate(*following)) {
          next = escape + 12;
        } else if (IsHighSurrogate(*unit) || IsLowSurrogate(*unit)) {
          if (!repaired) repaired.emplace(text);
          repaired->replace(escape, 6, "\\ufffd");
          next = escape + 6;
        }
      }
    }
    at = next;
  }
  return repaired;
}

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

namespace {

Result<json> Parse(std::string_view text, int maxDepth, std::optional<std::span<const std::string_view>> kept) {
  try {
    if (auto nul = NulByteError(text)) return Failure{std::move(*nul)};
    const std::optional<std::string> repaired = ReplaceLoneSurrogates(text);
    const std::string_view input = repaired ? std::string_view(*repaired) : text;
    StrictBuilder builder(maxDepth, kept);
    if (!json::sax_parse(input.begin(), input.end(), &builder) || !builder.Error().empty()) {
      return Failure{builder.Error().empty() ? "not valid JSON" : builder.Error()};
    }
    return std::move(builder.Value());
  } catch (...) {
    // Only running out of memory gets here: a failure to read the file, not a reason to stop the game.
    return Failure{"could not be parsed"};
  }
}

}  // namespace

Result<json> ParseJson(std::string_view text, int maxDepth) { return Parse(text, maxDepth, std::nullopt); }

Result<json> ParseJsonKeeping(std::string_view text, std::span<const std::string_view> keptMembers, int maxDepth) {
  return Parse(text, maxDepth, keptMembers);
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
