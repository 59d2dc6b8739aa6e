/*
 * Parses untrusted JSON in two passes and reads single values out of it with range checks. Parse
 * first runs StructureCheck over the text, which builds no values, and only a text that passes is
 * parsed again into a json value. The other functions are independent helpers for reading numbers,
 * wording messages and loading files.
 */
#include "game/core/checked_json.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

namespace Tolvane::CoreLogic::CheckedJson {
namespace {

using nlohmann::json;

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
  // The innermost set belongs to the object being read, so names clash only within one object:
  // {"a":{"b":1},"b":2} passes, while {"a":1,"a":2} is refused. Returning false from an event
  // stops the parse.
  bool key(json::string_t& name) {
    if (!_open.back().insert(name).second) {
      _error = "member '" + PrintableName(name) + "' appears twice";
      return false;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const json::exception& error) {
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
    std::string_view text = error.what();
    // Without the tag at the front the text is kept whole, since "] " could also occur inside the
    // message itself.
    if (const auto tagEnd = text.find("] "); text.starts_with("[json.") && tagEnd != text.npos) {
      text.remove_prefix(tagEnd + 2);
    }
    _error = "not valid JSON: " + std::string(text);
    return false;
  }

 private:
  // The depth is the number of containers already open. With a limit of 16, the sixteenth nested
  // one still opens and the seventeenth is refused.
  bool Open() {
    if (static_cast<int>(_open.size()) >= _maxDepth) {
      _error = "nested deeper than " + std::to_string(_maxDepth) + " levels";
      return false;
    }
    _open.emplace_back();  // arrays get an unused key set: one stack serves both
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  int _maxDepth;
  // One set of member names per open container, innermost last.
  std::vector<std::set<std::string>> _open;
  std::string _error;
};

}  // namespace

ParseResult Parse(std::string_view text, int maxDepth) noexcept {
  try {
    StructureCheck check(maxDepth);
    // A refusal by StructureCheck carries its own message; the general one covers a failure that
    // left none.
    if (!json::sax_parse(text, &check) || !check.Error().empty()) {
      return {json(), check.Error().empty() ? "not valid JSON" : check.Error()};
    }
    json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return {json(), "not valid JSON"};
    return {std::move(value), {}};
  } catch (...) {  // only running out of memory gets here
    return {json(), "could not be parsed"};
  }
}

std::optional<std::int32_t> ReadInt32(const json& value) noexcept {
  constexpr auto low = std::numeric_limits<std::int32_t>::min();
  constexpr auto high = std::numeric_limits<std::int32_t>::max();
  // The unsigned test has to come first, because is_number_integer is also true for unsigned
  // values. Read as signed, 18446744073709551615 would wrap to -1 and pass the range test; here it
  // is compared unsigned and gives nullopt.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(high)) return static_cast<std::int32_t>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= low && number <= high) return static_cast<std::int32_t>(number);
  }
  return std::nullopt;
}

std::optional<float> ReadFloat(const json& value) noexcept {
  if (!value.is_number()) return std::nullopt;
  const auto number = value.get<double>();
  // Compared as a double, before narrowing: 1e39 is finite but above the largest float, about
  // 3.4e38, so it gives nullopt.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(number);
}

std::string Describe(const json& value) {
  constexpr std::size_t maxLength = 60;
  // ASCII only, so that cutting it short cannot split a character.
  std::string text = value.dump(-1, ' ', /*ensure_ascii=*/true, json::error_handler_t::replace);
  if (text.size() > maxLength) text = text.substr(0, maxLength) + "...";
  return text;
}

std::string PrintableName(std::string_view name) {
  std::string text = Describe(json(std::string(name)));
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be opened";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[4096];
  // The last block is usually short, which makes read fail although bytes arrived; gcount keeps
  // those. The size is tested after each block, so an oversized file is given up at most 4096
  // bytes past the limit instead of being read whole.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > MAX_FILE_BYTES) {
      error = "is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
      return std::nullopt;
    }
  }
  // Reaching the end also leaves the stream in a failed state, but only a real read error sets
  // bad.
  if (file.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace Tolvane::CoreLogic::CheckedJson
