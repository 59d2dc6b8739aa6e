/*
 * Turns a level's JSON text into a LevelConfig and refuses members it does not know. FromJson
 * looks each name up in constant tables that pair it with a pointer to the field and, for plain
 * numbers, its limits, so the fields share the same reading, range checks and messages. Barricades
 * are objects and get a nested walk with a table of their own. Members the text lacks keep their
 * default values. A refused member ends the load with an AssetLoadError naming the source, so no
 * half-filled config is returned.
 */
#include "game/core/level_config.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/util/json_reader.h"
#include "game/core/asset_file.h"
#include "game/core/asset_load_error.h"

namespace Tolvane::CoreLogic {
namespace {

using nlohmann::json;

// The readers rely on noreturn: after a failed check they go on to dereference the optional, with
// no return of their own.
[[noreturn]] void Fail(std::string_view source, std::string_view message) {
  throw AssetLoadError(std::string(source) + ": " + std::string(message));
}

[[noreturn]] void FailMember(std::string_view source, std::string_view member,
                             const std::string& message) {
  Fail(source, "member '" + std::string(member) + "': " + message);
}

// A stream writes 10 as "10", where std::to_string would give "10.000000".
std::string FormatLimit(double limit) {
  std::ostringstream text;
  text << limit;
  return text.str();
}

// A float member within [min, max]; max infinite means "at least min".
float ReadFloat(const json& value, double min, double max, std::string_view source,
                std::string_view member) {
  // Tested apart from the conversion, so that text in place of a number and a number too large for
  // a float get different messages.
  if (!value.is_number()) {
    FailMember(source, member, "expected a number, found " + Engine::DescribeJson(value));
  }
  const std::optional<float> number = Engine::AsFloat(value);
  if (!number) FailMember(source, member, Engine::DescribeJson(value) + " does not fit a float");
  const double exact = value.get<double>();  // compared before narrowing, so 10.0000001 > 10
  // Both limits are themselves allowed: PlayerSpeed accepts 0 and 10, while 10.5 fails with "is
  // outside 0..10". With an infinite max only the lower test can fail, so the message then names
  // min alone.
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

// Works for each table in FromJson because every row type has a `name`. The result points into the
// table itself, or is null when no row matches.
template <class Table>
auto FindMember(const Table& table, std::string_view name) -> decltype(&table[0]) {
  for (const auto& member : table) {
    if (member.name == name) return &member;
  }
  return nullptr;
}

}  // namespace

LevelConfig LevelConfig::FromJson(std::string_view text, std::string_view sourceName) {
  constexpr double unbounded = std::numeric_limits<double>::infinity();
  constexpr int intMax = std::numeric_limits<int>::max();

  // The editor's limits for each member.
  struct FloatMember {
    std::string_view name;
    float LevelConfig::*field;
    double min, max;
  };
  // Reading a further float field takes one more row here and no change to the loop below.
  static constexpr FloatMember floatMembers[] = {
      {"PlayerSpeed", &LevelConfig::_playerSpeed, 0, 10},
      {"BotsSpeed", &LevelConfig::_botsSpeed, 0, 10},
      {"GrowItemRespawnDelay", &LevelConfig::_growItemRespawnDelay, 1, 20},
      {"GrowItemAdditiveWeight", &LevelConfig::_growItemAdditiveWeight, 0, 1},
      {"KickStandUpDelay", &LevelConfig::_kickStandUpDelay, 1, 20},
  };
  struct IntMember {
    std::string_view name;
    int LevelConfig::*field;
    int min, max;
  };
  static constexpr IntMember intMembers[] = {
      {"MoneyPerPlatform", &LevelConfig::_moneyPerPlatform, 0, intMax},
      {"AdditiveFreeSkinPercentagePerLevel", &LevelConfig::_additiveFreeSkinPercentagePerLevel, 0,
       100},
  };
  struct BarricadeMember {
    std::string_view name;
    BarricadeConfig LevelConfig::*field;
  };
  static constexpr BarricadeMember barricadeMembers[] = {
      {"Bike", &LevelConfig::_bike},         {"Wall", &LevelConfig::_wall},
      {"Mountain", &LevelConfig::_mountain}, {"Pool", &LevelConfig::_pool},
      {"Carrot", &LevelConfig::_carrot},     {"BrokenWall", &LevelConfig::_brokenWall},
      {"Sizif", &LevelConfig::_sizif},
  };
  // The editor sets no limits on these; a negative or endless value can only be a mistake.
  struct BarricadeValue {
    std::string_view name;
    float BarricadeConfig::*field;
  };
  static constexpr BarricadeValue barricadeValues[] = {
      {"WeightPerStep", &BarricadeConfig::_weightPerStep},
      {"MovementSpeed", &BarricadeConfig::_movementSpeed},
      {"TimeStep", &BarricadeConfig::_timeStep},
  };

  LevelConfig config;
  // Held in a named variable because items() only refers to the object; looping over a temporary's
  // items would leave a dangling reference.
  const json asset = ParseAssetObject(text, sourceName);
  for (const auto& [name, value] : asset.items()) {
    if (const FloatMember* member = FindMember(floatMembers, name)) {
      config.*(member->field) = ReadFloat(value, member->min, member->max, sourceName, name);
    } else if (const IntMember* member = FindMember(intMembers, name)) {
      config.*(member->field) = ReadInt(value, member->min, member->max, sourceName, name);
    } else if (const BarricadeMember* member = FindMember(barricadeMembers, name)) {
      // Checked first because items() also accepts other kinds of value: an empty array or a null
      // would loop zero times and pass as a barricade with nothing set.
      if (!value.is_object()) {
        FailMember(sourceName, name, "expected an object, found " + Engine::DescribeJson(value));
      }
      BarricadeConfig& barricade = config.*(member->field);
      for (const auto& [valueName, barricadeValue] : value.items()) {
        // The barricade's name goes in front, as in Bike.TimeStep, because the same three value
        // names occur under every barricade and alone would not tell where the mistake is.
        const std::string path = name + "." + Engine::PrintableMemberName(valueName);
        const BarricadeValue* field = FindMember(barricadeValues, valueName);
        if (!field) Fail(sourceName, "unknown member '" + path + "'");
        barricade.*(field->field) = ReadFloat(barricadeValue, 0, unbounded, sourceName, path);
      }
    } else {
      // Refused rather than skipped: a misspelt member would otherwise leave its field at the
      // default without a word.
      Fail(sourceName, "unknown member '" + Engine::PrintableMemberName(name) + "'");
    }
  }
  return config;
}

LevelConfig LevelConfig::LoadFromFile(const std::filesystem::path& path) {
  // The generic form uses forward slashes on every platform, so messages name a file alike
  // everywhere.
  return FromJson(ReadAssetFile(path), path.generic_string());
}

// The caller gets a copy, so changing it does not alter this config.
LevelConfig::BarricadeConfig LevelConfig::GetConfigForBarricade(BarricadeType barricadeType) const {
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

}  // namespace Tolvane::CoreLogic
