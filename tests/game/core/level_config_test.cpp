/*
 * Exercises the level tuning settings from their defaults through JSON parsing to loading real
 * files. The tests mostly pass JSON text to FromJson and read the result through getters, while
 * the refusal tests catch AssetLoadError and compare its text, so the wording of those messages is
 * pinned here. One shared config with distinct barricade values serves the lookup and copy tests,
 * which rely on nobody changing it. The last test reads the level files in the source tree, so a
 * change of content alone can make it fail.
 */
#include "game/core/level_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/asset_load_error.h"

namespace Tolvane::Core {
namespace {

// Turns the outcome of a load into a string, so a table of cases can compare it directly. A text
// that loads gives "(loaded)", which equals no expected message, so an unexpected success fails
// the comparison. Only AssetLoadError is caught; another exception type escapes and fails the
// running test.
std::string LoadError(const std::string& text) {
  try {
    LevelConfig::FromJson(text, "levels/x.json");
  } catch (const AssetLoadError& error) {
    return error.what();
  }
  return "(loaded)";
}

TEST(LevelConfig, ANewAssetHoldsTheDefaults) {
  // An empty object must give the same values as the default constructor. Ranges bind only members
  // that are written: PlayerSpeed left out reads 0, though a written 0 is refused as outside
  // 1..10.
  for (const LevelConfig& config : {LevelConfig(), LevelConfig::FromJson("{}", "empty.json")}) {
    EXPECT_EQ(config.PlayerSpeed(), 0);
    EXPECT_EQ(config.BotsSpeed(), 0);
    EXPECT_EQ(config.GrowItemRespawnDelay(), 5);
    EXPECT_FLOAT_EQ(config.GrowItemAdditiveWeight(), 0.1f);
    EXPECT_EQ(config.KickStandUpDelay(), 3);
    EXPECT_EQ(config.MoneyPerPlatform(), 0);
    EXPECT_EQ(config.AdditiveFreeSkinPercentagePerLevel(), 0);
    // The cast relies on the enumerators being numbered from 0 without gaps, as many as there are
    // names.
    for (std::size_t type = 0; type < BARRICADE_TYPE_NAMES.size(); ++type) {
      EXPECT_EQ(config.GetConfigForBarricade(static_cast<BarricadeType>(type)),
                LevelConfig::BarricadeConfig())
          << type;
    }
  }
  EXPECT_EQ(LevelConfig::BarricadeConfig().WeightPerStep(), 0);
  EXPECT_EQ(LevelConfig::BarricadeConfig().MovementSpeed(), 0);
  EXPECT_EQ(LevelConfig::BarricadeConfig().TimeStep(), 0);
}

// Each kind gets its own values: kind i has WeightPerStep 0.0i, MovementSpeed i, TimeStep 0.i.
const LevelConfig& DistinctBarricades() {
  // Parsed once, on the first call, and kept until the program ends, so the returned reference
  // stays valid in every test that holds it.
  static const LevelConfig config = LevelConfig::FromJson(R"({
      "Bike":       {"WeightPerStep": 0.01, "MovementSpeed": 1, "TimeStep": 0.1},
      "Wall":       {"WeightPerStep": 0.02, "MovementSpeed": 2, "TimeStep": 0.2},
      "Mountain":   {"WeightPerStep": 0.03, "MovementSpeed": 3, "TimeStep": 0.3},
      "Pool":       {"WeightPerStep": 0.04, "MovementSpeed": 4, "TimeStep": 0.4},
      "Carrot":     {"WeightPerStep": 0.05, "MovementSpeed": 5, "TimeStep": 0.5},
      "BrokenWall": {"WeightPerStep": 0.06, "MovementSpeed": 6, "TimeStep": 0.6},
      "Sizif":      {"WeightPerStep": 0.07, "MovementSpeed": 7, "TimeStep": 0.7}})",
                                                          "distinct.json");
  return config;
}

TEST(LevelConfig, EachBarricadeKindGetsItsOwnSettings) {
  const LevelConfig& config = DistinctBarricades();
  struct Case {
    BarricadeType type;
    // The same settings fetched through the getter named after the kind, to be compared with the
    // lookup by type.
    LevelConfig::BarricadeConfig named;
    float movementSpeed;
  };
  const Case cases[] = {
      {BarricadeType::Bike, config.Bike(), 1},
      {BarricadeType::Wall, config.Wall(), 2},  // not the broken wall's
      {BarricadeType::Mountain, config.Mountain(), 3},
      {BarricadeType::Pool, config.Pool(), 4},
      {BarricadeType::Carrot, config.Carrot(), 5},
      {BarricadeType::BrokenWall, config.BrokenWall(), 6},
      {BarricadeType::Sizif, config.Sizif(), 7},  // the last entry
  };
  for (const Case& c : cases) {
    const LevelConfig::BarricadeConfig settings = config.GetConfigForBarricade(c.type);
    // Agreement alone would also hold if both routes read the same wrong entry, so the numbers
    // from the JSON are checked as well.
    EXPECT_EQ(settings, c.named) << ToString(c.type);
    EXPECT_FLOAT_EQ(settings.MovementSpeed(), c.movementSpeed) << ToString(c.type);
    // The other two values follow from the speed: Mountain has speed 3, so it needs 3 / 100 = 0.03
    // here and 3 / 10 = 0.3 below. The float comparison allows for the rounding of these
    // divisions.
    EXPECT_FLOAT_EQ(settings.WeightPerStep(), c.movementSpeed / 100) << ToString(c.type);
    EXPECT_FLOAT_EQ(settings.TimeStep(), c.movementSpeed / 10) << ToString(c.type);
  }
}

TEST(LevelConfig, AValueOutsideBarricadeTypeThrows) {
  const LevelConfig& config = DistinctBarricades();
  // The seven kinds take 0 to 6, so 7 is the first value past the end; -1 covers a negative value
  // and 1000 one far outside.
  for (const int value : {7, -1, 1000}) {
    EXPECT_THROW(config.GetConfigForBarricade(static_cast<BarricadeType>(value)), std::out_of_range)
        << value;
  }
}

TEST(LevelConfig, ReturnedSettingsAreCopies) {
  // Settled at compile time without calling anything: if the lookup returned a reference, decltype
  // would give a reference type and the build would stop.
  static_assert(
      std::is_same_v<decltype(DistinctBarricades().GetConfigForBarricade(BarricadeType::Bike)),
                     LevelConfig::BarricadeConfig>);
  const LevelConfig& config = DistinctBarricades();
  LevelConfig::BarricadeConfig copy = config.GetConfigForBarricade(BarricadeType::Bike);
  // Overwrites the copy with Sizif's settings. If it shared storage with the config, Bike's speed
  // would now read 7 instead of 1.
  copy = config.GetConfigForBarricade(BarricadeType::Sizif);
  EXPECT_FLOAT_EQ(config.Bike().MovementSpeed(), 1);

  // The same check for a whole config: after the copy is reset to defaults, shared storage would
  // make Sizif's speed read 0 instead of 7.
  LevelConfig configCopy = config;
  configCopy = LevelConfig();
  EXPECT_FLOAT_EQ(config.Sizif().MovementSpeed(), 7);
}

// Every value loads at both edges of its range and is refused just beyond them, naming the member.
TEST(LevelConfig, EveryValueLoadsAtItsRangesEdgesAndNotBeyond) {
  const auto ranges = LevelConfig::TuningRanges();
  // Seven members at the top plus three for each of seven barricade kinds, 28 in all. Adding a
  // tunable value means changing this sum.
  EXPECT_EQ(ranges.size(), 7u + 7u * 3u);
  for (const LevelConfig::TuningRange& range : ranges) {
    SCOPED_TRACE(range.member);
    // A dot parts the barricade kind from its setting: "Wall.TimeStep" is written as a TimeStep
    // inside a Wall object, while a name without a dot goes at the top.
    const auto dot = range.member.find('.');
    const bool whole = range.whole;
    const auto text = [&](double number) {
      // A double is dumped with a decimal point, as in 5.0, so whole members are written as JSON
      // integers. That way only the range is under test, not the number's type.
      const nlohmann::json value = whole ? nlohmann::json(static_cast<long long>(number)) : nlohmann::json(number);
      nlohmann::json asset;
      if (dot == std::string::npos) {
        asset[range.member] = value;
      } else {
        asset[range.member.substr(0, dot)][range.member.substr(dot + 1)] = value;
      }
      return asset.dump();
    };
    // The smallest step tried past an edge. TimeStep with its range 0.01..2 is tried at 0.009 and
    // 2.001; a whole member moves by 1, since a fraction would be cut off by the cast above.
    const double beyond = whole ? 1 : 1e-3;
    EXPECT_NO_THROW(LevelConfig::FromJson(text(range.min), "edges.json"));
    EXPECT_NO_THROW(LevelConfig::FromJson(text(range.max), "edges.json"));
    for (const double value : {range.min - beyond, range.max + beyond}) {
      try {
        LevelConfig::FromJson(text(value), "edges.json");
        // Records the failure without leaving the test, so the remaining values and ranges are
        // still tried.
        ADD_FAILURE() << value << " loaded";
      } catch (const AssetLoadError& error) {
        // Compares only the start of the message, because what follows depends on the number and
        // the limits.
        EXPECT_TRUE(std::string(error.what()).starts_with("edges.json: member '" + range.member + "': "))
            << error.what();
      }
    }
  }
}

TEST(LevelConfig, ABadAssetFailsNamingTheFileAndTheMember) {
  struct Case {
    // A std::string rather than a C string, since two cases hold a NUL byte in the middle, where a
    // C string would end.
    std::string text;
    std::string error;
  };
  // Must match the file name that LoadError passes in.
  const std::string file = "levels/x.json: ";
  // Some cases sit on a boundary between two errors. 3e38 still fits a float and fails on its
  // range, while 1e39 is past the largest float, about 3.4e38, and is refused for that. The first
  // NUL case has 17 characters before the zero byte, hence column 18; its explicit length of 20
  // keeps the bytes after it. The nested case has 16 arrays inside the top object, which makes 17
  // levels, one too many.
  const std::vector<Case> cases = {
      // outside the editor limits
      {R"({"PlayerSpeed":-0.5})", "member 'PlayerSpeed': -0.5 is outside 1..10"},
      {R"({"PlayerSpeed":0})", "member 'PlayerSpeed': 0 is outside 1..10"},
      {R"({"BotsSpeed":12})", "member 'BotsSpeed': 12 is outside 1..10"},
      {R"({"BotsSpeed":10.0001})", "member 'BotsSpeed': 10.0001 is outside 1..10"},
      {R"({"GrowItemRespawnDelay":0.5})", "member 'GrowItemRespawnDelay': 0.5 is outside 1..20"},
      {R"({"GrowItemAdditiveWeight":1.5})", "member 'GrowItemAdditiveWeight': 1.5 is outside 0.01..1"},
      {R"({"KickStandUpDelay":21})", "member 'KickStandUpDelay': 21 is outside 1..20"},
      {R"({"MoneyPerPlatform":-1})", "member 'MoneyPerPlatform': -1 is outside 0..100000"},
      {R"({"AdditiveFreeSkinPercentagePerLevel":101})",
       "member 'AdditiveFreeSkinPercentagePerLevel': 101 is outside 0..100"},
      {R"({"Wall":{"TimeStep":-0.1}})", "member 'Wall.TimeStep': -0.1 is outside 0.01..2"},
      {R"({"Wall":{"MovementSpeed":10000}})", "member 'Wall.MovementSpeed': 10000 is outside 0.5..8"},
      {R"({"Sizif":{"MovementSpeed":3e38}})", "member 'Sizif.MovementSpeed': 3e+38 is outside 0.5..8"},
      {R"({"BrokenWall":{"MovementSpeed":-1}})", "member 'BrokenWall.MovementSpeed': -1 is outside 0..8"},
      {R"({"Pool":{"MovementSpeed":1e39}})",
       "member 'Pool.MovementSpeed': 1e+39 does not fit a float"},
      // wrong type
      {R"({"PlayerSpeed":"fast"})", R"(member 'PlayerSpeed': expected a number, found "fast")"},
      {R"({"KickStandUpDelay":true})", "member 'KickStandUpDelay': expected a number, found true"},
      {R"({"MoneyPerPlatform":2.5})",
       "member 'MoneyPerPlatform': expected a 32-bit integer, found 2.5"},
      {R"({"MoneyPerPlatform":3000000000})",
       "member 'MoneyPerPlatform': expected a 32-bit integer, found 3000000000"},
      {R"({"Bike":1})", "member 'Bike': expected an object, found 1"},
      {R"({"Sizif":{"WeightPerStep":"0.1"}})",
       R"(member 'Sizif.WeightPerStep': expected a number, found "0.1")"},
      // unknown or repeated members
      {R"({"Speed":1})", "unknown member 'Speed'"},
      {R"({"playerSpeed":1})", "unknown member 'playerSpeed'"},
      {R"({"Bike":{"Weight":0.1}})", "unknown member 'Bike.Weight'"},
      {"{\"Odd\\nname\":1}", R"(unknown member 'Odd\nname')"},
      {R"({"PlayerSpeed":1,"PlayerSpeed":2})", "member 'PlayerSpeed' appears twice"},
      // not an asset at all
      {"[]", "expected an object at the top, found []"},
      {std::string("{\"PlayerSpeed\":1}\0{}", 20), "not valid JSON: a NUL byte at line 1, column 18"},
      {std::string("{\n\"PlayerSpeed\":1\n}\n\0", 21), "not valid JSON: a NUL byte at line 4, column 1"},
      {R"({"Bike":)" + std::string(16, '[') + std::string(16, ']') + "}",
       "nested deeper than 16 levels"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.text), file + c.error) << c.text;

  // Covers empty text, an unclosed object, NaN, a second document after the first and a byte that
  // is not valid UTF-8. Only the start of the message is fixed, so the detail after it may vary.
  for (const std::string text : {"", "{", R"({"PlayerSpeed":NaN})", "{} {}", "{\"\xFF\":1}"}) {
    EXPECT_TRUE(LoadError(text).starts_with(file + "not valid JSON: ")) << LoadError(text);
  }
}

TEST(LevelConfig, LoadingAFileNamesItInErrors) {
  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / "level_config_bad_member.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded. PlayerSpeed is valid, so the error has to name the second member.
  std::ofstream(path) << R"({"PlayerSpeed": 4, "BotsSpeed": 11})";
  try {
    LevelConfig::LoadFromFile(path);
    ADD_FAILURE() << "loaded";
  } catch (const AssetLoadError& error) {
    // The path is expected with forward slashes on every platform, which is what generic_string
    // gives.
    EXPECT_EQ(std::string(error.what()),
              path.generic_string() + ": member 'BotsSpeed': 11 is outside 1..10");
  }
  std::filesystem::remove(path);

  const std::filesystem::path missing = path.parent_path() / "no_such_level_config.json";
  try {
    LevelConfig::LoadFromFile(missing);
    ADD_FAILURE() << "loaded";
  } catch (const AssetLoadError& error) {
    EXPECT_EQ(std::string(error.what()), missing.generic_string() + ": cannot be opened");
  }
}

TEST(LevelConfig, TheShippedAssetsLoadAndArePlayable) {
  // TOLVANE_SOURCE_DIR must be a path to the root of the source tree. If the folder does not
  // exist, the directory iterator throws and the test fails.
  const std::filesystem::path folder =
      std::filesystem::path(TOLVANE_SOURCE_DIR) / "content/data/levels";
  // Counted so that the test cannot pass with nothing checked, for example after the files are
  // renamed and the filter below skips them.
  int assets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("level_config_") || entry.path().extension() != ".json") continue;
    ++assets;
    SCOPED_TRACE(name);
    LevelConfig config;
    // Ends the test at a file that does not load, since the checks below would otherwise run on
    // the defaults. The config is declared before the macro because the statement inside has a
    // scope of its own.
    ASSERT_NO_THROW(config = LevelConfig::LoadFromFile(entry.path()));
    // Nobody runs, and no barricade can be passed, with speeds or weight costs of 0.
    EXPECT_GT(config.PlayerSpeed(), 0);
    EXPECT_GT(config.BotsSpeed(), 0);
    EXPECT_GT(config.GrowItemAdditiveWeight(), 0);
    for (std::size_t type = 0; type < BARRICADE_TYPE_NAMES.size(); ++type) {
      const auto settings = config.GetConfigForBarricade(static_cast<BarricadeType>(type));
      // A member left out of the file loads as 0 without an error, so this is where such a gap in
      // a shipped level shows. MovementSpeed is not checked, and for a broken wall 0 lies within
      // its range.
      EXPECT_GT(settings.WeightPerStep(), 0) << BARRICADE_TYPE_NAMES[type];
      EXPECT_GT(settings.TimeStep(), 0) << BARRICADE_TYPE_NAMES[type];
    }
  }
  EXPECT_GE(assets, 1);
}

}  // namespace
}  // namespace Tolvane::Core
