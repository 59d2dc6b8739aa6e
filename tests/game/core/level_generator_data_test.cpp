/*
 * Checks that each template name read from JSON comes back from the getter of its own slot, and
 * that a faulty asset is refused with an exact message naming the file.
 */
#include "game/core/level_generator_data.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/asset_load_error.h"

namespace Tolvane::Core {
namespace {

TEST(LevelGeneratorData, SlotsHoldTheirTemplateNames) {
  // The two adjacent literals join into one JSON object. Every name differs, so two slots that
  // were swapped would show.
  const LevelGeneratorData data = LevelGeneratorData::FromJson(
      R"({"PushableWall":"push_wall","PunchWalls":"punch_walls","Bike":"bike",)"
      R"("Mountain":"mountain","Pool":"pool","Carrot":"carrot","Sizif":"sizif"})",
      "generator.json");
  const std::vector<std::pair<std::string, std::string>> slots = {
      {data.PushableWall(), "push_wall"},
      {data.PunchWalls(), "punch_walls"},
      {data.Bike(), "bike"},
      {data.Mountain(), "mountain"},
      {data.Pool(), "pool"},
      {data.Carrot(), "carrot"},
      {data.Sizif(), "sizif"},
      {data.Blank(), ""},  // left out: an unfilled slot
  };
  for (const auto& [held, expected] : slots) EXPECT_EQ(held, expected);
}

TEST(LevelGeneratorData, ABadAssetFailsNamingTheFileAndTheMember) {
  // Messages are compared whole. "Wall" is refused because slot names must match exactly, even
  // though PushableWall exists, and a slot takes a string, not a number.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"Blank":3})", "gen.json: member 'Blank': expected a template name, found 3"},
      {R"({"Wall":"wall"})", "gen.json: unknown member 'Wall'"},
      {"[]", "gen.json: expected an object at the top, found []"},
  };
  for (const auto& [text, message] : cases) {
    try {
      LevelGeneratorData::FromJson(text, "gen.json");
      ADD_FAILURE() << "loaded " << text;
    } catch (const AssetLoadError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

}  // namespace
}  // namespace Tolvane::Core
