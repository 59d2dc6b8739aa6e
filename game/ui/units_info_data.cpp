/*
 * Reads a JSON asset into a pool of names and a pool of flags and hands out random selections from
 * them. Loading is strict: an unknown member, a wrong type or a short pool ends it with an error
 * that gives the source and the member's path, so an object built here holds complete pools. A
 * selection shuffles a copy of a whole pool and cuts it to length, so one call uses no pool entry
 * twice and the stored pools never change.
 */
#include "game/ui/units_info_data.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/util/json_reader.h"
#include "engine/util/random.h"
#include "game/core/asset_file.h"
#include "game/core/asset_load_error.h"

namespace Tolvane::UI {
namespace {

using nlohmann::json;

[[noreturn]] void FailMember(std::string_view source, std::string_view member, const std::string& message) {
  throw Core::AssetLoadError(std::string(source) + ": member '" + std::string(member) + "': " + message);
}

// Returns -1 for anything but a hex digit, as 0 is itself a valid digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb"
bool ParseColor(const json& value, Engine::Color& color) {
  // The type test must come first: get_ref throws the JSON library's own error on a value that is
  // not a string.
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != 7 || text[0] != '#') return false;
  float channels[3];
  // Channel i takes characters 1 + 2i and 2 + 2i, just after the '#'. "#ff8000" gives 255, 128 and
  // 0, stored as 1.0, about 0.502 and 0.0.
  for (int i = 0; i < 3; ++i) {
    const int high = HexDigit(text[static_cast<std::size_t>(1 + 2 * i)]);
    const int low = HexDigit(text[static_cast<std::size_t>(2 + 2 * i)]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  // Written only once all three channels have parsed, so a failed call leaves the caller's colour
  // as it was.
  color = Engine::Color(channels[0], channels[1], channels[2]);
  return true;
}

// `path` is the flag's own place, such as "Flags[2]", and grows on the way down: a bad second
// stripe is reported as "Flags[2].Stripes[1]". "Vertical" may be left out and then keeps the
// struct's default, true.
FlagPicture ReadFlag(const json& value, std::string_view source, const std::string& path) {
  if (!value.is_object())
    FailMember(source, path, "expected an object, found " + Engine::DescribeJson(value));
  FlagPicture flag;
  for (const auto& [name, member] : value.items()) {
    const std::string memberPath = path + "." + Engine::PrintableMemberName(name);
    if (name == "Stripes") {
      if (!member.is_array() || member.size() != flag.stripes.size()) {
        FailMember(source, memberPath,
                   "expected an array of 3 colours, found " + Engine::DescribeJson(member));
      }
      for (std::size_t i = 0; i < flag.stripes.size(); ++i) {
        if (!ParseColor(member[i], flag.stripes[i])) {
          FailMember(source, memberPath + "[" + std::to_string(i) + "]",
                     "expected a colour \"#rrggbb\", found " + Engine::DescribeJson(member[i]));
        }
      }
    } else if (name == "Vertical") {
      if (!member.is_boolean())
        FailMember(source, memberPath, "expected true or false, found " + Engine::DescribeJson(member));
      flag.vertical = member.get<bool>();
    } else {
      throw Core::AssetLoadError(std::string(source) + ": unknown member '" + memberPath + "'");
    }
  }
  // The loop above sees only members that are present, so an absent one needs its own check.
  if (!value.contains("Stripes")) FailMember(source, path + ".Stripes", "missing");
  return flag;
}

// Runs ahead of the constructor's own size check, so a short pool in an asset is reported as an
// AssetLoadError with its source, not as std::invalid_argument.
void CheckPoolSize(std::size_t size, std::string_view source, std::string_view member) {
  if (size < UnitsInfoData::MIN_POOL_SIZE) {
    FailMember(source, member,
               "holds " + std::to_string(size) + " entries; a race needs at least " +
                   std::to_string(UnitsInfoData::MIN_POOL_SIZE));
  }
}

}  // namespace

UnitsInfoData::UnitsInfoData(std::vector<std::string> names, std::vector<FlagPicture> flags)
    : _names(std::move(names)), _flags(std::move(flags)) {
  // Tests the members, since the parameters have already been moved from.
  if (_names.size() < MIN_POOL_SIZE) throw std::invalid_argument("UnitsInfoData: fewer than 3 names");
  if (_flags.size() < MIN_POOL_SIZE) throw std::invalid_argument("UnitsInfoData: fewer than 3 flags");
}

UnitsInfoData UnitsInfoData::FromJson(std::string_view text, std::string_view sourceName) {
  const json asset = Core::ParseAssetObject(text, sourceName);
  std::vector<std::string> names;
  std::vector<FlagPicture> flags;
  // These tell an absent member from an empty array: without "Names" the error says "missing",
  // while "Names": [] says it holds 0 entries.
  bool haveNames = false, haveFlags = false;
  for (const auto& [name, value] : asset.items()) {
    if (name == "Names") {
      haveNames = true;
      if (!value.is_array())
        FailMember(sourceName, name, "expected an array, found " + Engine::DescribeJson(value));
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string() || value[i].get_ref<const std::string&>().empty()) {
          FailMember(sourceName, "Names[" + std::to_string(i) + "]",
                     "expected a name, found " + Engine::DescribeJson(value[i]));
        }
        names.push_back(value[i].get<std::string>());
      }
    } else if (name == "Flags") {
      haveFlags = true;
      if (!value.is_array())
        FailMember(sourceName, name, "expected an array, found " + Engine::DescribeJson(value));
      for (std::size_t i = 0; i < value.size(); ++i) {
        flags.push_back(ReadFlag(value[i], sourceName, "Flags[" + std::to_string(i) + "]"));
      }
    } else {
      throw Core::AssetLoadError(std::string(sourceName) + ": unknown member '" +
                                 Engine::PrintableMemberName(name) + "'");
    }
  }
  if (!haveNames) FailMember(sourceName, "Names", "missing");
  if (!haveFlags) FailMember(sourceName, "Flags", "missing");
  CheckPoolSize(names.size(), sourceName, "Names");
  CheckPoolSize(flags.size(), sourceName, "Flags");
  return UnitsInfoData(std::move(names), std::move(flags));
}

UnitsInfoData UnitsInfoData::LoadFromFile(const std::filesystem::path& path) {
  return FromJson(Core::ReadAssetFile(path), path.string());
}

// A Fisher-Yates shuffle on a copy. With three entries, the last slot swaps with one of 0..2, then
// the middle slot with one of 0..1. Pools of none or one skip the loop and draw no random number.
template <class T>
std::vector<T> UnitsInfoData::GetNewShuffledArray(const std::vector<T>& source, Engine::Random& random) {
  std::vector<T> a = source;
  for (std::size_t n = a.size(); n >= 2; --n) {
    // j must stay below n to be a valid index, so this relies on Range leaving out its upper
    // bound.
    const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
    std::swap(a[n - 1], a[j]);
  }
  return a;
}

std::vector<std::string> UnitsInfoData::GetNames(std::size_t count, Engine::Random& random) const {
  auto names = GetNewShuffledArray(_names, random);
  // A count above the pool's size gives the whole pool, so callers must allow for fewer entries
  // than they asked for.
  if (names.size() > count) names.resize(count);
  return names;
}

std::vector<FlagPicture> UnitsInfoData::GetFlags(std::size_t count, Engine::Random& random) const {
  auto flags = GetNewShuffledArray(_flags, random);
  if (flags.size() > count) flags.resize(count);
  return flags;
}

}  // namespace Tolvane::UI
