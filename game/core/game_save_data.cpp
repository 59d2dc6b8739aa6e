/*
 * Writes a save record as JSON text and reads one back. Reading fills a copy of the caller's
 * record member by member and moves it back only at the end, so a failed read changes nothing in
 * the original. The caller's choice to pass a problem list decides how a bad member is treated:
 * without a list the strict readers fail the whole read, with one the lenient readers describe the
 * trouble and the rest is still read.
 */
#include "game/core/game_save_data.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/util/json_reader.h"

namespace Tolvane::Core {
namespace {

using nlohmann::json;

// The record is two levels deep; the bound leaves room for members a later version may add.
constexpr int MAX_DEPTH = 16;

// These names must match the ones ToJson writes and ReadGameSaveData takes, so a new member has to
// be added in all three places.
constexpr std::string_view MEMBERS[] = {"Money",           "Level",           "Keys",
                                        "Username",        "SettingsSound",   "SettingsVibration",
                                        "FreeSkinProgress", "GrowItemSkinType", "UnitSkinType",
                                        "SkinsOwned",      "GrowItemsOwned"};

template <class T>
Engine::Status Take(Engine::Result<T> value, T& out) {
  if (!value) return Engine::Failure{value.Error()};
  out = std::move(value).Value();
  return Engine::Ok();
}

// Strict readers: each leaves `out` alone when the member is absent and fails when it has the
// wrong type.
Engine::Status ReadMember(const json& record, const char* name, int& out) {
  // The present value of `out` goes in as the fallback, so an absent member gets its own value
  // back.
  return Take(Engine::ReadInt32(record, name, out), out);
}

Engine::Status ReadMember(const json& record, const char* name, bool& out) {
  return Take(Engine::ReadBool(record, name, out), out);
}

Engine::Status ReadMember(const json& record, const char* name, std::string& out) {
  return Take(Engine::ReadString(record, name, out), out);
}

Engine::Status ReadMember(const json& record, const char* name, std::vector<std::string>& out) {
  return Take(Engine::ReadStringArray(record, name, out), out);
}

// Clamps before the cast, because casting a floating-point number outside the range of int is
// undefined: 3000000000 becomes 2147483647. A NaN would slip past both comparisons, so callers
// must rule it out.
int Saturated(long double number) {
  constexpr int low = std::numeric_limits<int>::min();
  constexpr int high = std::numeric_limits<int>::max();
  if (number <= low) return low;
  if (number >= high) return high;
  return static_cast<int>(number);
}

// "1500", "-3": an optional minus and digits, nothing else.
std::optional<int> DigitsValue(const std::string& text) {
  const std::size_t first = text.starts_with('-') ? 1 : 0;
  // An empty text or a lone "-" has no digits after `first` and is refused.
  if (text.size() == first || text.find_first_not_of("0123456789", first) != std::string::npos) return std::nullopt;
  long double number = 0;
  // "-1500" builds 1, 15, 150, 1500 and is negated afterwards. Past 1e12 the result saturates
  // whatever follows, so the loop can stop early and a very long string cannot grow the number
  // without bound.
  for (std::size_t i = first; i < text.size() && number < 1e12L; ++i) number = number * 10 + (text[i] - '0');
  return Saturated(first == 1 ? -number : number);
}

// Lenient readers: what they cannot read they leave alone and describe.
std::optional<std::string> ReadLenient(const json& value, int& out) {
  if (value.is_number_integer()) {
    // The unsigned case is read as such because a value above the signed 64-bit maximum would turn
    // negative if fetched as int64_t.
    out = value.is_number_unsigned() ? Saturated(static_cast<long double>(value.get<std::uint64_t>()))
                                     : Saturated(static_cast<long double>(value.get<std::int64_t>()));
    // `out` already holds the clamped number; this test only decides whether the change is
    // reported.
    if (!Engine::AsInt32(value)) return "outside the 32-bit range, read as " + std::to_string(out);
    return std::nullopt;
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 5.0 is taken as 5 with a note, while 5.5 falls through to the last message and leaves `out`
    // alone. Infinity equals its own floor, hence the separate finite test.
    if (std::isfinite(number) && number == std::floor(number)) {
      out = Saturated(number);
      return "a whole number written as " + Engine::DescribeJson(value) + ", read as " + std::to_string(out);
    }
  }
  if (value.is_string()) {
    if (const auto number = DigitsValue(value.get<std::string>())) {
      out = *number;
      return "a number written as a string, read as " + std::to_string(out);
    }
  }
  return "expected a whole number, found " + Engine::DescribeJson(value) + ": not read";
}

std::optional<std::string> ReadLenient(const json& value, bool& out) {
  if (value.is_boolean()) {
    out = value.get<bool>();
    return std::nullopt;
  }
  return "expected true or false, found " + Engine::DescribeJson(value) + ": not read";
}

std::optional<std::string> ReadLenient(const json& value, std::string& out) {
  if (value.is_string()) {
    out = value.get<std::string>();
    return std::nullopt;
  }
  return "expected a string, found " + Engine::DescribeJson(value) + ": not read";
}

std::optional<std::string> ReadLenient(const json& value, std::vector<std::string>& out) {
  if (!value.is_array()) return "expected an array of names, found " + Engine::DescribeJson(value) + ": not read";
  std::vector<std::string> names;
  std::size_t dropped = 0;
  for (const json& element : value) {
    if (element.is_string()) {
      names.push_back(element.get<std::string>());
    } else {
      ++dropped;
    }
  }
  // An array always replaces the old list, even when no element was a string: ["Normal", 3] gives
  // one name and one dropped, and [3] gives an empty list.
  out = std::move(names);
  if (dropped > 0) return std::to_string(dropped) + " element(s) that are not names dropped";
  return std::nullopt;
}

}  // namespace

std::string ToJson(const GameSaveData& record) {
  // The ordered type keeps members in the order they are added here; plain json would sort them by
  // name.
  nlohmann::ordered_json text;
  text["Money"] = record.Money;
  text["Level"] = record.Level;
  text["Keys"] = record.Keys;
  text["Username"] = record.Username;
  text["SettingsSound"] = record.SettingsSound;
  text["SettingsVibration"] = record.SettingsVibration;
  text["FreeSkinProgress"] = record.FreeSkinProgress;
  text["GrowItemSkinType"] = record.GrowItemSkinType;
  text["UnitSkinType"] = record.UnitSkinType;
  text["SkinsOwned"] = record.SkinsOwned;
  text["GrowItemsOwned"] = record.GrowItemsOwned;
  // An indent of -1 writes everything on one line. With `replace`, a string holding invalid UTF-8
  // gets replacement characters, where the default handler would throw and the save would be lost.
  return text.dump(-1, ' ', /*ensure_ascii=*/false,
                   nlohmann::ordered_json::error_handler_t::replace);
}

Engine::Status ReadGameSaveData(std::string_view text, GameSaveData& record,
                                std::vector<std::string>* problems) noexcept {
  // The function is noexcept, so an exception that got past this block would end the program.
  try {
    const Engine::Result<json> parsed = Engine::ParseJsonKeeping(text, MEMBERS, MAX_DEPTH);
    if (!parsed) return Engine::Failure{parsed.Error()};
    const json& stored = parsed.Value();
    if (!stored.is_object()) return Engine::Failure{"the record is not an object"};

    GameSaveData read = record;  // filled completely before anything of `record` changes
    Engine::Status status = Engine::Ok();
    const auto take = [&](const char* name, auto& out) {
      if (!problems) {
        // The first strict failure sticks: later members are skipped and its message is the one
        // returned.
        if (status) status = ReadMember(stored, name, out);
        return;
      }
      const auto found = stored.find(name);
      // An absent member is no problem in lenient mode either; it keeps the value copied from
      // `record`.
      if (found == stored.end()) return;
      // A reported problem does not mean that the value was refused: "Money": "1500" sets 1500 and
      // is listed too. Entries are added to whatever the list already holds.
      if (const auto problem = ReadLenient(*found, out)) problems->push_back(std::string(name) + ": " + *problem);
    };
    take("Money", read.Money);
    take("Level", read.Level);
    take("Keys", read.Keys);
    take("Username", read.Username);
    take("SettingsSound", read.SettingsSound);
    take("SettingsVibration", read.SettingsVibration);
    take("FreeSkinProgress", read.FreeSkinProgress);
    take("GrowItemSkinType", read.GrowItemSkinType);
    take("UnitSkinType", read.UnitSkinType);
    take("SkinsOwned", read.SkinsOwned);
    take("GrowItemsOwned", read.GrowItemsOwned);
    // Lenient reading never sets `status`, so with a problem list the record is replaced however
    // many members were listed.
    if (!status) return status;
    record = std::move(read);
    return Engine::Ok();
  } catch (...) {  // only running out of memory gets here; the record stays as it was
    return Engine::Failure{"could not be read"};
  }
}

}  // namespace Tolvane::Core
