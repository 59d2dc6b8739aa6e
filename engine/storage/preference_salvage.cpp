#include "engine/storage/preference_salvage.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/util/json_reader.h"

namespace Engine {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at `at`, or 0 (overlong forms, surrogates and code
// points above U+10FFFF are not well formed).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = at + 2; i < at + length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// Walks the text of one flat object, member by member, without building what it skips.
class ObjectScanner {
 public:
  explicit ObjectScanner(std::string_view text) : _text(text) {}

  SalvagedPreferences Scan() {
    SalvagedPreferences result;
    std::map<std::string, std::string, std::less<>> conflicting;
    SkipSpace();
    if (!Take('{')) {
      result.cutShort = true;
      return result;
    }
    bool closed = false;
    bool first = true;
    while (true) {
      SkipSpace();
      if (Take('}')) {
        closed = true;
        break;
      }
      if (!first && !Take(',')) break;
      first = false;
      SkipSpace();
      const auto key = ReadString();
      SkipSpace();
      if (!key || !Take(':')) break;
      SkipSpace();
      if (AtEnd()) break;
      if (_text[_at] != '"') {
        if (!SkipValue()) break;
        ++result.skipped;
        continue;
      }
      const auto value = ReadString();
      if (!value) break;
      Keep(result, conflicting, *key, *value);
    }
    result.cutShort = !closed;
    SkipSpace();
    result.trailing = closed && !AtEnd();
    result.skipped += conflicting.size();
    result.clean = closed && !result.trailing && result.skipped == 0 && result.repeated == 0;
    return result;
  }

 private:
  static void Keep(SalvagedPreferences& result, std::map<std::string, std::string, std::less<>>& conflicting,
                   const std::string& key, const std::string& value) {
    // Of two different copies, which one is right is not ours to guess: neither is taken.
    if (conflicting.contains(key)) return;
    const auto [it, added] = result.values.try_emplace(key, value);
    if (added) return;
    if (it->second == value) {
      ++result.repeated;
    } else {
      result.values.erase(it);
      conflicting.emplace(key, value);
    }
  }

  bool AtEnd() const { return _at >= _text.size(); }
  bool Take(char c) {
    if (AtEnd() || _text[_at] != c) return false;
    ++_at;
    return true;
  }
  void SkipSpace() {
    while (!AtEnd() && (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r')) ++_at;
  }

  // The end of the string token that starts at `from` (its closing quote), or npos if cut.
  std::size_t StringEnd(std::size_t from) const {
    for (std::size_t i = from + 1; i < _text.size(); ++i) {
      if (_text[i] == '\\') {
        ++i;
      } else if (_text[i] == '"') {
        return i;
      }
    }
    return std::string_view::npos;
  }

  // A JSON string token, its escapes undone by the strict reader.
  std::optional<std::string> ReadString() {
    if (AtEnd() || _text[_at] != '"') return std::nullopt;
    const std::size_t end = StringEnd(_at);
    if (end == std::string_view::npos) return std::nullopt;
    const auto parsed = ParseJson(_text.substr(_at, end + 1 - _at), 1);
    if (!parsed || !parsed.Value().is_string()) return std::nullopt;
    _at = end + 1;
    return parsed.Value().get<std::string>();
  }

  // Skips one value that is not a string: up to the comma or brace that ends its member.
  bool SkipValue() {
    std::size_t depth = 0;
    while (!AtEnd()) {
      const char c = _text[_at];
      if (c == '"') {
        const std::size_t end = StringEnd(_at);
        if (end == std::string_view::npos) return false;
        _at = end + 1;
        continue;
      }
      if (depth == 0 && (c == ',' || c == '}')) return true;
      if (c == '[' || c == '{') ++depth;
      if ((c == ']' || c == '}') && depth > 0) --depth;
      ++_at;
    }
    return false;
  }

  std::string_view _text;
  std::size_t _at = 0;
};

}  // namespace

std::string RepairUtf8(std::string_view text) {
  std::string repaired;
  repaired.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (const std::size_t length = SequenceLength(text, at); length > 0) {
      repaired.append(text.substr(at, length));
      at += length;
    } else {
      repaired.append(Replacement);
      ++at;
    }
  }
  return repaired;
}

SalvagedPreferences SalvagePreferences(std::string_view text) {
  const std::string repaired = RepairUtf8(text);
  SalvagedPreferences result = ObjectScanner(repaired).Scan();
  if (repaired != text) result.clean = false;
  return result;
}

}  // namespace Engine
