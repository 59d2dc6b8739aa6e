/*
 * Turns the JSON text of a level asset into a LevelConfig and lists the ranges it enforces. The
 * tables in Members drive both jobs: their rows tie member names to fields and limits. FromJson
 * takes the members of the text one by one, finds the row for each, and writes the field through
 * the row's pointer once the value has passed its checks. TuningRanges walks the same rows, so the
 * ranges it reports are the ones applied. A value that fails leaves through Fail as an
 * AssetLoadError starting with the source name. GetConfigForBarricade stands apart and selects by
 * its own switch.
 */
#include "game/core/level_config.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/util/json_reader.h"
#include "game/core/asset_file.h"
#include "game/core/asset_load_error.h"

namespace Tolvane::Core {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(std::string_view source, std::string_view message) {
  throw AssetLoadError(std::string(source) + ": " + std::string(message));
}

[[noreturn]] void FailMember(std::string_view source, std::string_view member,
                             const std::string& message) {
  Fail(source, "member '" + std::string(member) + "': " + message);
}

// A stream drops trailing zeros, so a limit reads "0.25" in the message where std::to_string would
// give "0.250000".
std::string FormatLimit(double limit) {
  std::ostringstream text;
  text << limit;
  return text.str();
}

// A float member within [min, max]; max infinite means "at least min".
float ReadFloat(const json& value, double min, double max, std::string_view source,
                std::string_view member) {
  if (!value.is_number()) {
    FailMember(source, member, "expected a number, found " + Engine::DescribeJson(value));
  }
  const std::optional<float> number = Engine::AsFloat(value);
  if (!number) FailMember(source, member, Engine::DescribeJson(value) + " does not fit a float");
  const double exact = value.get<double>();  // compared before narrowing, so 10.0000001 > 10
  // Both ends are allowed. The lower edge needs the double too: 0.01 narrowed to float is about
  // 0.0099999998, which would fall below a minimum of 0.01.
  if (exact < min || exact > max) {
    const std::string limits = max == std::numeric_limits<double>::infinity()
                                   ? "is below " + FormatLimit(min)
                                   : "is outside " + FormatLimit(min) + ".." + FormatLimit(max);
    FailMember(source, member, Engine::DescribeJson(value) + " " + limits);
  }
  return *number;
}

int ReadInt(const json& value, int min, int max, std::string_view source, std::string_view member) {
  const std::optional<std::int32_t> number = Engine::AsInt32(value);
  if (!number) {
    FailMember(source, member, "expected a 32-bit integer, found " + Engine::DescribeJson(value));
  }
  if (*number < min || *number > max) {
    const std::string limits =
        max == std::numeric_limits<int>::max()
            ? "is below " + std::to_string(min)
            : "is outside " + std::to_string(min) + ".." + std::to_string(max);
    FailMember(source, member, Engine::DescribeJson(value) + " " + limits);
  }
  return *number;
}

// Lets FindMember search every table in Members: a row with a name gives it, and a
// BarricadeMember, which has only a type, gives that type's name. The choice has to be `if
// constexpr` in a template, since neither branch compiles for the other kind of row.
template <class Member>
std::string_view NameOf(const Member& member) {
  if constexpr (requires { member.name; }) {
    return member.name;
  } else {
    return ToString(member.type);
  }
}

// Exact, case-sensitive search. The result points into the table itself, so the table must outlive
// it, as the static ones in Members do; null means no row has that name.
template <class Table>
auto FindMember(const Table& table, std::string_view name) -> decltype(&table[0]) {
  for (const auto& member : table) {
    if (NameOf(member) == name) return &member;
  }
  return nullptr;
}

}  // namespace

// Every tuning value's range: wider than the editor's where the editor allows less than a race
// needs, narrower where its limit lets a race never end (nobody running at speed 0, a moving part
// fast enough to throw runners off the track, a barricade whose weight steps never come). Wide
// enough for any level an author would make; a race with any one value at an edge still ends.
struct LevelConfig::Members {
struct FloatMember {
  std::string_view name;
  float LevelConfig::*field;
  double min, max;
};
// The private fields can be named here because Members is nested in LevelConfig. A new float field
// needs a row, or a file that sets it is refused as having an unknown member.
static constexpr FloatMember FLOAT_MEMBERS[] = {
    {"PlayerSpeed", &LevelConfig::_playerSpeed, 1, 10},
    {"BotsSpeed", &LevelConfig::_botsSpeed, 1, 10},
    {"GrowItemRespawnDelay", &LevelConfig::_growItemRespawnDelay, 1, 20},
    {"GrowItemAdditiveWeight", &LevelConfig::_growItemAdditiveWeight, 0.01, 1},
    {"KickStandUpDelay", &LevelConfig::_kickStandUpDelay, 1, 20},
};
struct IntMember {
  std::string_view name;
  int LevelConfig::*field;
  int min, max;
};
// Names must differ across this table, FLOAT_MEMBERS and BARRICADE_MEMBERS: FromJson searches them
// in turn and takes the first match.
static constexpr IntMember INT_MEMBERS[] = {
    {"MoneyPerPlatform", &LevelConfig::_moneyPerPlatform, 0, 100000},
    {"AdditiveFreeSkinPercentagePerLevel", &LevelConfig::_additiveFreeSkinPercentagePerLevel, 0, 100},
};
// Each barricade's member is named after its type.
struct BarricadeMember {
  LevelConfig::BarricadeConfig LevelConfig::*field;
  BarricadeType type;
};
// A new barricade type needs a row here to be read from a file and a case in GetConfigForBarricade
// to be handed out.
static constexpr BarricadeMember BARRICADE_MEMBERS[] = {
    {&LevelConfig::_bike, BarricadeType::Bike},
    {&LevelConfig::_wall, BarricadeType::Wall},
    {&LevelConfig::_mountain, BarricadeType::Mountain},
    {&LevelConfig::_pool, BarricadeType::Pool},
    {&LevelConfig::_carrot, BarricadeType::Carrot},
    {&LevelConfig::_brokenWall, BarricadeType::BrokenWall},
    {&LevelConfig::_sizif, BarricadeType::Sizif},
};
struct BarricadeValue {
  std::string_view name;
  float LevelConfig::BarricadeConfig::*field;
  double min, max;
};
// These limits hold for each barricade alike, apart from the minimum that MinimumOf lowers.
static constexpr BarricadeValue BARRICADE_VALUES[] = {
    {"WeightPerStep", &LevelConfig::BarricadeConfig::_weightPerStep, 0, 0.25},
    {"MovementSpeed", &LevelConfig::BarricadeConfig::_movementSpeed, 0.5, 8},
    {"TimeStep", &LevelConfig::BarricadeConfig::_timeStep, 0.01, 2},
};
// A broken wall's part does not move with its runner: the punches carry it through.
static constexpr double BROKEN_WALL_MIN_MOVEMENT_SPEED = 0;

static double MinimumOf(const BarricadeMember& barricade, const BarricadeValue& value) {
  // Only the lower limit of this one value changes: BrokenWall.MovementSpeed may be 0, while 0.2
  // for Wall.MovementSpeed is refused as below 0.5. Both share the maximum of 8.
  if (barricade.type == BarricadeType::BrokenWall && value.field == &LevelConfig::BarricadeConfig::_movementSpeed) {
    return BROKEN_WALL_MIN_MOVEMENT_SPEED;
  }
  return value.min;
}
};

std::vector<LevelConfig::TuningRange> LevelConfig::TuningRanges() {
  using M = Members;
  // Floats come first, then integers, then three values for each barricade: 5 + 2 + 7 * 3 = 28
  // ranges.
  std::vector<TuningRange> ranges;
  for (const auto& member : M::FLOAT_MEMBERS) ranges.push_back({std::string(member.name), member.min, member.max});
  for (const auto& member : M::INT_MEMBERS) {
    // A double holds any 32-bit integer exactly, so the limits lose nothing; the last value marks
    // the range as whole.
    ranges.push_back({std::string(member.name), double(member.min), double(member.max), true});
  }
  for (const auto& barricade : M::BARRICADE_MEMBERS) {
    for (const auto& value : M::BARRICADE_VALUES) {
      // MinimumOf is used here and in FromJson alike; reading value.min directly would report 0.5
      // for BrokenWall.MovementSpeed, which a file may set to 0.
      ranges.push_back({std::string(NameOf(barricade)) + "." + std::string(value.name), M::MinimumOf(barricade, value),
                        value.max});
    }
  }
  return ranges;
}

LevelConfig LevelConfig::FromJson(std::string_view text, std::string_view sourceName) {
  using M = Members;
  // Filled locally and returned only at the end, so a throw never hands out a half-read asset.
  // Ranges bind only the values the text gives: without PlayerSpeed the field stays at its default
  // 0, though a written 0 is refused.
  LevelConfig config;
  const json asset = ParseAssetObject(text, sourceName);
  for (const auto& [name, value] : asset.items()) {
    if (const auto* member = FindMember(M::FLOAT_MEMBERS, name)) {
      config.*(member->field) = ReadFloat(value, member->min, member->max, sourceName, name);
    } else if (const auto* member = FindMember(M::INT_MEMBERS, name)) {
      config.*(member->field) = ReadInt(value, member->min, member->max, sourceName, name);
    } else if (const auto* barricadeMember = FindMember(M::BARRICADE_MEMBERS, name)) {
      if (!value.is_object()) {
        FailMember(sourceName, name, "expected an object, found " + Engine::DescribeJson(value));
      }
      // A reference, so the values land in config itself. An object may give some of the three
      // values; the others keep their default 0.
      BarricadeConfig& barricade = config.*(barricadeMember->field);
      for (const auto& [valueName, barricadeValue] : value.items()) {
        // The outer name has matched a row by now and is used as it stands; the inner one is still
        // unchecked, so it goes through PrintableMemberName before it can reach a message.
        const std::string path = name + "." + Engine::PrintableMemberName(valueName);
        const auto* field = FindMember(M::BARRICADE_VALUES, valueName);
        if (!field) Fail(sourceName, "unknown member '" + path + "'");
        barricade.*(field->field) =
            ReadFloat(barricadeValue, M::MinimumOf(*barricadeMember, *field), field->max, sourceName, path);
      }
    } else {
      Fail(sourceName, "unknown member '" + Engine::PrintableMemberName(name) + "'");
    }
  }
  return config;
}

// generic_string writes the path with forward slashes on every platform, so error messages name
// the asset the same way everywhere.
LevelConfig LevelConfig::LoadFromFile(const std::filesystem::path& path) {
  return FromJson(ReadAssetFile(path), path.generic_string());
}

LevelConfig::BarricadeConfig LevelConfig::GetConfigForBarricade(BarricadeType barricadeType) const {
  // There is no default case, so a compiler that checks enum switches can warn when a new
  // BarricadeType is not handled.
  switch (barricadeType) {
    case BarricadeType::Bike:
      return _bike;
    case BarricadeType::Wall:
      return _wall;
    case BarricadeType::Mountain:
      return _mountain;
    case BarricadeType::Pool:
      return _pool;
    case BarricadeType::Carrot:
      return _carrot;
    case BarricadeType::BrokenWall:
      return _brokenWall;
    case BarricadeType::Sizif:
      return _sizif;
  }
  // Only a value cast from outside the enumeration gets here.
  throw std::out_of_range("");
}

}  // namespace Tolvane::Core
