/*
 * Makes two playable levels in memory and hands them out either as plain LevelFile values or as
 * templates built by LevelTemplate. Both start from BaseLevel, which sets the config, width and
 * lanes and then lays two platforms through Platform and LayItems. The public functions add only
 * what sets the levels apart: finish blocks for one, an elevator and a slide for the other.
 */
#include "content/test_level.h"

#include <memory>

#include "content/level_builder.h"

namespace Tolvane::Content {
namespace {

using Core::BarricadeType;
using Core::UnitColor;

constexpr float LENGTH = 36.0f;

// Reads the JSON on the first call only. Later levels share the same object, so a change made
// through one level's config shows in the others.
std::shared_ptr<Core::LevelConfig> DefaultConfig() {
  static const auto config = std::make_shared<Core::LevelConfig>(
      Core::LevelConfig::LoadFromFile(LevelsFolder() / "level_config_default.json"));
  return config;
}

std::vector<LevelSpot>& Spots(LevelPlatform& platform, UnitColor color) {
  return platform.items[static_cast<std::size_t>(color)].positions;
}

// Each bot finds its colour in its own lane; the player's red items zigzag across the track, and
// a few of every colour lie off their lanes, in the others' way.
void LayItems(LevelPlatform& platform, const std::array<float, RUNNER_COLORS>& lanes) {
  for (int row = 0; row < 6; ++row) {
    const float z = 7.0f + 4.0f * static_cast<float>(row);
    for (const UnitColor bot : {UnitColor::Blue, UnitColor::Green, UnitColor::Purple}) {
      Spots(platform, bot).push_back({lanes[static_cast<std::size_t>(bot)], z});
    }
    // Even rows put the red pair at x -1.8 and -0.9, odd rows at 1.0 and 1.9, both 1.5 units past
    // the bots' row.
    const float redX = (row % 2 == 0 ? -1.0f : 1.0f) * 1.4f - 0.4f;
    Spots(platform, UnitColor::Red).push_back({redX, z + 1.5f});
    Spots(platform, UnitColor::Red).push_back({redX + 0.9f, z + 1.5f});
  }
  const std::array<UnitColor, 4> strays{UnitColor::Green, UnitColor::Purple, UnitColor::Blue, UnitColor::Red};
  for (std::size_t i = 0; i < strays.size(); ++i) {
    // Gives x 0.3 and -2.1 in turn, at z 9, 15, 21 and 27.
    const float x = -0.9f + 1.2f * static_cast<float>(i % 2 == 0 ? 1 : -1);
    Spots(platform, strays[i]).push_back({x, 9.0f + 6.0f * static_cast<float>(i)});
  }
}

LevelPlatform Platform(const std::array<float, RUNNER_COLORS>& lanes,
                       std::array<BarricadeType, RUNNER_COLORS> kinds, int keys) {
  LevelPlatform platform;
  platform.length = LENGTH;
  LayItems(platform, lanes);
  platform.coins.listed = true;
  for (int i = 0; i < 5; ++i) {
    platform.coins.positions.push_back(
        {-0.9f + (i % 2 == 0 ? 0.6f : -0.6f), 6.0f + 5.0f * static_cast<float>(i)});
  }
  platform.coinWorth = 10;
  platform.keys.listed = true;
  // Three keys stand at z 12, 20 and 28; a fourth would land at 36, the very end of the platform.
  for (int i = 0; i < keys; ++i)
    platform.keys.positions.push_back({0.2f, 12.0f + 8.0f * static_cast<float>(i)});
  for (std::size_t c = 0; c < RUNNER_COLORS; ++c) platform.barricades[c].kind = kinds[c];
  return platform;
}

LevelFile BaseLevel(std::string name) {
  LevelFile level;
  // Copied here because the next line moves the string away.
  level.source = name;
  level.name = std::move(name);
  level.configName = "level_config_default.json";
  level.config = DefaultConfig();
  level.icon = "icon_star";
  level.width = 10.0f;
  // Has to come before the platforms: Platform reads the lanes to place the bots' items.
  level.lanes = DefaultLanes(level.width);
  // Every kind appears in the level. Three keys on the first platform, a fourth on the second:
  // one too many to carry.
  level.platforms = {
      Platform(level.lanes,
               {BarricadeType::Bike, BarricadeType::Wall, BarricadeType::Sizif, BarricadeType::Mountain}, 3),
      Platform(level.lanes,
               {BarricadeType::Pool, BarricadeType::BrokenWall, BarricadeType::Carrot, BarricadeType::Bike},
               1),
  };
  return level;
}

}  // namespace

LevelFile TestLevelFile() {
  LevelFile level = BaseLevel(TEST_LEVEL_NAME);
  // The last block is beyond any boost.
  level.finish.blocks = {{3.0f, 2}, {5.0f, 3}, {7.0f, 4}, {10.0f, 5}, {15.0f, 10}};
  return level;
}

// Leaves finish.blocks untouched, so the list of blocks is the test level's alone.
LevelFile ThroneLevelFile() {
  LevelFile level = BaseLevel(THRONE_LEVEL_NAME);
  level.elevator = LevelElevator{1, LevelSide::Left, 0, {-4.2f, 17.0f}};
  level.slides = {{0, UnitColor::Purple, 9.0f}};
  return level;
}

Engine::Template TestLevelTemplate(std::string name) {
  return LevelTemplate(TestLevelFile(), std::move(name));
}

Engine::Template ThroneLevelTemplate(std::string name) {
  return LevelTemplate(ThroneLevelFile(), std::move(name));
}

}  // namespace Tolvane::Content
