// The twelve levels the game plays, read as files: each in the format, and together a course that
// starts gently, gets harder, and shows every piece of the track at least once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "game/core/level_config.h"
#include "tests/tools/level_format_check.h"

namespace Tolvane::Testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path LEVELS = fs::path(TOLVANE_SOURCE_DIR) / "content/data/levels";

json ReadJson(const fs::path& path) {
  std::ifstream file(path);
  return json::parse(file);
}

struct ShippedLevel {
  std::string name;
  json level;
  Core::LevelConfig config;
};

std::vector<ShippedLevel> ReadLevels() {
  std::vector<ShippedLevel> levels;
  const json order = ReadJson(LEVELS / "levels.json");
  for (const json& name : order["Levels"]) {
    const fs::path path = LEVELS / name.get<std::string>();
    json level = ReadJson(path);
    levels.push_back(
        {name, level, Core::LevelConfig::LoadFromFile(LEVELS / level["Config"].get<std::string>())});
  }
  return levels;
}

std::string KindOf(const json& barricade) {
  return barricade.is_string() ? barricade.get<std::string>() : barricade["Kind"].get<std::string>();
}

TEST(ShippedLevels, PlayInOrderAndFollowTheFormat) {
  const std::vector<ShippedLevel> levels = ReadLevels();
  ASSERT_EQ(levels.size(), 12u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string expected = std::string("level_") + (i < 9 ? "0" : "") + std::to_string(i + 1) + ".json";
    EXPECT_EQ(levels[i].name, expected);
    EXPECT_EQ(LevelFormatCheck::ProblemsOf(levels[i].level), std::vector<std::string>{}) << levels[i].name;
  }
}

TEST(ShippedLevels, TogetherShowEveryPieceOfTheTrack) {
  std::set<std::string> kinds;
  bool elevator = false, slide = false;
  std::set<std::size_t> thrones;
  const std::vector<ShippedLevel> levels = ReadLevels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const json& level = levels[i].level;
    for (const json& platform : level["Platforms"]) {
      for (const auto& [colour, barricade] : platform["Barricades"].items()) kinds.insert(KindOf(barricade));
    }
    elevator |= level.contains("Elevator");
    slide |= level.contains("Slides");
    if (level["Finish"]["Kind"] == "Throne") thrones.insert(i + 1);
  }
  EXPECT_EQ(kinds,
            (std::set<std::string>{"Bike", "Wall", "Mountain", "Pool", "Carrot", "BrokenWall", "Sizif"}));
  EXPECT_TRUE(elevator);
  EXPECT_TRUE(slide);
  EXPECT_EQ(thrones, (std::set<std::size_t>{6, 12})) << "the others end in a kick row";
}

TEST(ShippedLevels, StartGentlyAndGetHarder) {
  const std::vector<ShippedLevel> levels = ReadLevels();
  const json& first = levels.front().level;
  EXPECT_EQ(first["Platforms"].size(), 4u);
  for (const json& platform : first["Platforms"]) {
    for (const auto& [colour, barricade] : platform["Barricades"].items()) {
      EXPECT_TRUE(std::set<std::string>({"Bike", "Pool", "Mountain", "Carrot"}).count(KindOf(barricade)))
          << "level 1 has a " << barricade;
    }
  }
  for (std::size_t i = 1; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].name);
    const json& before = levels[i - 1].level;
    const json& level = levels[i].level;
    EXPECT_GE(level["Platforms"].size(), before["Platforms"].size());
    EXPECT_LE(level["Platforms"][0]["Items"]["Red"]["Count"],
              before["Platforms"][0]["Items"]["Red"]["Count"]);
    // A stiffer asset: a pushed wall costs at least as much weight a second, a bite weighs no more.
    const auto wall = levels[i].config.Wall(), wallBefore = levels[i - 1].config.Wall();
    EXPECT_GE(wall.WeightPerStep() / wall.TimeStep(), wallBefore.WeightPerStep() / wallBefore.TimeStep());
    EXPECT_LE(levels[i].config.GrowItemAdditiveWeight(), levels[i - 1].config.GrowItemAdditiveWeight());
  }
  EXPECT_NE(levels.front().level["Config"], levels.back().level["Config"]);
}

// A runner carried by a barricade reaches the next platform after the barricade stretch; at full
// weight that takes 2 to 6 s, and a runner pushing a two-way barricade gets there before its weight
// runs out. Punch walls go at the pace of the punches, not of a moving part.
TEST(ShippedLevels, EveryBarricadeCanBePassedAtFullWeightInTwoToSixSeconds) {
  using Core::BarricadeType;
  std::map<std::string, Core::LevelConfig> configs;
  for (const ShippedLevel& level : ReadLevels()) configs.emplace(level.level["Config"], level.config);
  for (const auto& [name, config] : configs) {
    for (std::size_t type = 0; type < Core::BARRICADE_TYPE_NAMES.size(); ++type) {
      const auto kind = static_cast<BarricadeType>(type);
      if (kind == BarricadeType::BrokenWall) continue;
      const auto settings = config.GetConfigForBarricade(kind);
      const float seconds = static_cast<float>(BARRICADE_STRETCH_METRES) / settings.MovementSpeed();
      EXPECT_GE(seconds, 2.0f) << name << " " << Core::BARRICADE_TYPE_NAMES[type];
      EXPECT_LE(seconds, 6.0f) << name << " " << Core::BARRICADE_TYPE_NAMES[type];
      const bool twoWay =
          kind == BarricadeType::Bike || kind == BarricadeType::Wall || kind == BarricadeType::Sizif;
      const float fullWeightSeconds = settings.TimeStep() / settings.WeightPerStep();
      if (twoWay) {
        EXPECT_LT(seconds, fullWeightSeconds) << name << " " << Core::BARRICADE_TYPE_NAMES[type];
      }
    }
  }
}

// A runner that reaches a platform with no weight left (a one-way barricade takes all it has) and
// eats the food of its colour there can push its bike, wall or sphere through in one go, with a
// little to spare for a missed bite.
TEST(ShippedLevels, APlatformsFoodCarriesEachRunnerThroughItsTwoWayBarricade) {
  for (const ShippedLevel& shipped : ReadLevels()) {
    const json& platforms = shipped.level["Platforms"];
    for (std::size_t p = 0; p < platforms.size(); ++p) {
      for (const auto& [colour, barricade] : platforms[p]["Barricades"].items()) {
        Core::BarricadeType kind{};
        ASSERT_TRUE(Core::TryParse(KindOf(barricade), kind));
        if (kind != Core::BarricadeType::Bike && kind != Core::BarricadeType::Wall &&
            kind != Core::BarricadeType::Sizif) {
          continue;
        }
        const auto settings = shipped.config.GetConfigForBarricade(kind);
        const float seconds = static_cast<float>(BARRICADE_STRETCH_METRES) / settings.MovementSpeed();
        const float needed = seconds * settings.WeightPerStep() / settings.TimeStep();
        const float eaten = std::min(1.0f, platforms[p]["Items"][colour]["Count"].get<float>() *
                                               shipped.config.GrowItemAdditiveWeight());
        EXPECT_GE(eaten, 1.1f * needed)
            << shipped.name << " platform " << p << " " << colour << " " << barricade;
      }
    }
  }
}

}  // namespace
}  // namespace Tolvane::Testing
