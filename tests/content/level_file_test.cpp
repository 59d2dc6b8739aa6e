// Level files as the loader reads them: a file with a mistake is refused with a message that
// names the file, the object and the member, and the patterns lay items where runners can reach
// them.
#include "content/level_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/asset_load_error.h"

namespace Tolvane::Testing {
namespace {

using Content::LevelFile;
using nlohmann::json;

// Two short platforms with a lift over the second's barricades, a slide into the first's purple
// barricade and a row of kick blocks.
json SmallLevel() {
  // The cases below change this level by index and name, so its order and numbers matter to them:
  // a Length of 28 on the second platform, for instance, is what makes 0..21 the range expected
  // for an item there. Each change has to start from a level that loads, or another mistake could
  // be reported in its place.
  return json::parse(R"({
    "Config": "level_config_default.json",
    "Icon": "icon_star",
    "Platforms": [
      {"Length": 30, "Shape": "Pillars",
       "Items": {"Red": {"Pattern": "Zigzag", "Count": 8}, "Blue": {"Pattern": "Lane", "Count": 5},
                 "Green": {"Positions": [[1.5, 9], [1.5, 12]]}, "Purple": {"Pattern": "Scatter", "Count": 6, "Seed": 3}},
       "Coins": {"Count": 4, "Worth": 10}, "Keys": 1,
       "Barricades": {"Red": "Bike", "Blue": "Wall", "Green": {"Kind": "BrokenWall", "Walls": 4}, "Purple": "Mountain"}},
      {"Length": 28, "Shape": "Narrows",
       "Items": {"Red": {"Pattern": "Rows", "Count": 7}, "Blue": {"Pattern": "Lane", "Count": 4},
                 "Green": {"Pattern": "Lane", "Count": 4}, "Purple": {"Pattern": "Lane", "Count": 4}},
       "Barricades": {"Red": "Pool", "Blue": "Carrot", "Green": "Sizif", "Purple": "Bike"}}
    ],
    "Elevator": {"Platform": 1, "Side": "Left", "Item": {"Platform": 0, "Position": [-4.2, 14]}},
    "Slides": [{"Platform": 0, "Lane": "Purple", "Length": 8}],
    "Finish": {"Kind": "Kick", "Blocks": [[3, 2], [5, 3], [15, 10]], "Items": 4}
  })");
}

// Writes the edited JSON back to text, so that every case goes through the parser as a file would.
// The name passed here heads each error message, and without its extension it becomes the level's
// default name.
LevelFile Parse(const json& level) { return Content::ParseLevelFile(level.dump(), "small.json"); }

TEST(LevelFile, TheSmallLevelLoadsWithItsDefaultsAndItsConfig) {
  const LevelFile level = Parse(SmallLevel());
  EXPECT_EQ(level.name, "small");
  EXPECT_EQ(level.width, 10.0f);
  // The small level has no Width and no Lanes, so both fall back: the width to 10 and the lanes to
  // the defaults for that width.
  EXPECT_EQ(level.lanes, Content::DefaultLanes(10.0f));
  ASSERT_EQ(level.platforms.size(), 2u);
  // Barricades and items are indexed by colour in the order Red, Blue, Green, Purple, so index 2
  // is the Green BrokenWall and index 3 below is Purple.
  EXPECT_EQ(level.platforms[0].barricades[2].kind, Core::BarricadeType::BrokenWall);
  EXPECT_EQ(level.platforms[0].barricades[2].walls, 4);
  // Purple's Scatter on the first platform sets its seed to 3, and the platform's index, 0, must
  // not replace it.
  EXPECT_EQ(level.platforms[0].items[3].seed, 3);
  EXPECT_EQ(level.platforms[1].items[3].seed, 1) << "a Scatter's seed defaults to the platform's index";
  ASSERT_TRUE(level.elevator);
  EXPECT_EQ(level.elevator->itemPosition, (Content::LevelSpot{-4.2f, 14.0f}));
  ASSERT_TRUE(level.config);
  EXPECT_GT(level.config->PlayerSpeed(), 0.0f);
  EXPECT_EQ(level.finish.blocks.size(), 3u);
}

// Each case spoils the small level one way; the message must name the file and the member at fault.
TEST(LevelFile, AFileWithAMistakeIsRefusedNamingTheFileTheObjectAndTheMember) {
  // One mistake to make and the start of the message it must produce. The spoil function gets a
  // fresh copy of the small level, so cases can't affect each other and their order is free.
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    std::string message;  // what follows "small.json: "
  };
  // A spoiled level should hold no second mistake, since only one message is compared. That is why
  // the case with no room for a pinch also erases the elevator: at width 8 the track ends at x =
  // -4, and the lift's item lies at -4.2.
  const Case cases[] = {
      {"unknown member", [](json& l) { l["Platforms"][0]["Lenght"] = 30; },
       "Platforms[0].Lenght: unknown member"},
      {"unknown member at the top", [](json& l) { l["Seed"] = 1; }, "Seed: unknown member"},
      {"wrong type", [](json& l) { l["Width"] = "wide"; }, "Width: expected a number"},
      {"width out of range", [](json& l) { l["Width"] = 20; }, "Width: 20 is outside 8..14"},
      {"length out of range", [](json& l) { l["Platforms"][1]["Length"] = 61; },
       "Platforms[1].Length: 61 is outside 24..60"},
      {"fractional count", [](json& l) { l["Platforms"][0]["Items"]["Blue"]["Count"] = 2.5; },
       "Platforms[0].Items.Blue.Count: expected a 32-bit integer"},
      {"unknown kind", [](json& l) { l["Platforms"][1]["Barricades"]["Blue"] = "Bik"; },
       "Platforms[1].Barricades.Blue: unknown barricade kind \"Bik\""},
      {"too many walls", [](json& l) { l["Platforms"][0]["Barricades"]["Green"]["Walls"] = 6; },
       "Platforms[0].Barricades.Green.Walls: 6 is outside 2..5"},
      {"walls on a bike",
       [](json& l) {
         // The short form "Bike" has no place for further members, so the barricade is replaced by
         // its object form. In nlohmann's initializer lists, a list made up only of pairs that
         // start with a string becomes an object.
         l["Platforms"][0]["Barricades"]["Red"] = {{"Kind", "Bike"}, {"Walls", 3}};
       },
       "Platforms[0].Barricades.Red.Walls: only a BrokenWall has walls"},
      {"missing colour's items", [](json& l) { l["Platforms"][0]["Items"].erase("Green"); },
       "Platforms[0].Items.Green: missing"},
      {"missing colour's barricade", [](json& l) { l["Platforms"][1]["Barricades"].erase("Purple"); },
       "Platforms[1].Barricades.Purple: missing"},
      {"unknown pattern", [](json& l) { l["Platforms"][0]["Items"]["Red"]["Pattern"] = "Spiral"; },
       "Platforms[0].Items.Red.Pattern: unknown pattern \"Spiral\""},
      {"no platforms", [](json& l) { l["Platforms"] = json::array(); },
       "Platforms: holds 0 entries, expected 1..8"},
      {"item off the track",
       [](json& l) {
         // The track is 10 wide and centred on 0, so x = 5 lies exactly on its side. The path ends
         // in [1][0] because the second position's x is at fault, not its z.
         l["Platforms"][0]["Items"]["Green"]["Positions"][1] = {5.0, 12};
       },
       "Platforms[0].Items.Green.Positions[1][0]: 5 lies on the side of the track"},
      {"item among the barricades",
       [](json& l) {
         // The inner pair starts with a number, so nlohmann keeps it as an array, and Positions
         // becomes [[0, 25]]. The platform is 28 long, but its items must end at 21, short of the
         // barricades.
         l["Platforms"][1]["Coins"] = {{"Positions", {{0, 25}}}};
       },
       "Platforms[1].Coins.Positions[0][1]: 25 is outside 0..21"},
      {"item on a pinching block",
       [](json& l) {
         // Here x = 4.8 is still inside the half width of 5, and z = 12 is within 0..21, so only
         // the Narrows can refuse the spot. The message names the position as a whole, since
         // neither coordinate is wrong by itself.
         l["Platforms"][1]["Keys"] = {{"Positions", {{4.8, 12}}}};
       },
       "Platforms[1].Keys.Positions[0]: lies on the platform's Narrows"},
      {"a pinch with no room", [](json& l) { l["Width"] = 8, l.erase("Elevator"); },
       "Platforms[1].Shape: \"Narrows\" finds no room"},
      {"lanes on top of each other",
       [](json& l) {
         // Red and Blue are 0.5 m apart, under the 1 m that lanes must keep between them.
         l["Lanes"] = {{"Red", 0}, {"Blue", 0.5}, {"Green", 2}, {"Purple", 3}};
       },
       "Lanes.Blue: lies within 1 m of the Red lane"},
      {"lanes too close to close the platform's end",
       [](json& l) {
         // Green is 1.4 m from Red, so the 1 m rule is met and the barricade's share of the end
         // decides. Halfway to Red at 0 is 0.7 and halfway to Purple at 3 is 2.2, which gives the
         // 1.5 m in the message, less than the 1.6 needed.
         l["Lanes"] = {{"Red", 0}, {"Blue", -4}, {"Green", 1.4}, {"Purple", 3}};
       },
       "Lanes.Green: leaves its barricade 1.5 m of the platform's end, 1.6 m are needed to close it"},
      {"lift's pad in a lane",
       [](json& l) {
         // These lanes are at least 2 m apart, so both lane checks pass and the fault left is the
         // pad on the left side, where Blue now runs at -4.
         l["Lanes"] = {{"Red", 0}, {"Blue", -4}, {"Green", 2}, {"Purple", 4}};
       },
       "Elevator.Side: the lift's pad would stand in the Blue lane"},
      {"elevator on a platform that does not exist", [](json& l) { l["Elevator"]["Platform"] = 2; },
       "Elevator.Platform: 2 is outside 0..1"},
      {"slide lane without barricade", [](json& l) { l["Slides"][0]["Lane"] = "Common"; },
       "Slides[0].Lane: \"Common\" is no runner's lane"},
      {"slide longer than its platform", [](json& l) { l["Slides"][0]["Length"] = 19; },
       "Slides[0].Length: 19 is outside 3.."},
      {"kick blocks not rising",
       [](json& l) {
         // A block is a distance and a multiplier. The distance must strictly rise, so 3 after 3
         // is refused even though the multiplier still grows from 2 to 3.
         l["Finish"]["Blocks"][1] = {3, 3};
       },
       "Finish.Blocks[1][0]: 3 does not rise above the block before it"},
      {"multipliers falling",
       [](json& l) {
         // The distance still rises from 3 to 5, so only the multiplier is at fault: 1 comes after
         // 2.
         l["Finish"]["Blocks"][1] = {5, 1};
       },
       "Finish.Blocks[1][1]: 1 is below the block before it"},
      {"last block within reach",
       [](json& l) {
         // Both distances and multipliers still rise. What is lost is the block at 15, and the new
         // last one at 5 can be reached.
         l["Finish"]["Blocks"] = {{3, 2}, {5, 3}};
       },
       "Finish.Blocks[1][0]: the last block must be beyond reach"},
      {"kick blocks on a throne", [](json& l) { l["Finish"]["Kind"] = "Throne"; },
       "Finish.Blocks: a throne finish has no kick blocks"},
      {"unknown icon", [](json& l) { l["Icon"] = "icon_stra"; }, "Icon: unknown icon \"icon_stra\""},
      {"config in a folder", [](json& l) { l["Config"] = "../levels/level_config_default.json"; },
       "Config: \"../levels/level_config_default.json\" must be a file name"},
      {"config up a folder", [](json& l) { l["Config"] = ".."; }, "Config: \"..\" must be a file name"},
      {"config that is not there", [](json& l) { l["Config"] = "level_config_none.json"; }, "Config: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json level = SmallLevel();
    c.spoil(level);
    try {
      // Reaching the next line means that the spoiled level loaded, which fails the case. An
      // exception of another type isn't caught below and fails the whole test.
      Parse(level);
      ADD_FAILURE() << "loaded";
    } catch (const Core::AssetLoadError& error) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // Some cases rely on it and leave the end of the message open, such as "Config: " for the
      // file that is not there.
      EXPECT_EQ(std::string(error.what()).rfind("small.json: " + c.message, 0), 0u) << error.what();
    }
  }
}

TEST(LevelFile, TextThatIsNoLevelIsRefusedNamingTheFile) {
  // The texts are cut off JSON, a valid array where an object is needed, and an object that
  // repeats a member. By default nlohmann's parser accepts a repeated member and keeps just one
  // value, so the loader has to refuse that text itself.
  for (const char* text : {"{\"Config\": ", "[]", "{\"Config\": \"a.json\", \"Config\": \"b.json\"}"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(
        {
          try {
            Content::ParseLevelFile(text, "broken.json");
          } catch (const Core::AssetLoadError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("broken.json: ", 0), 0u) << error.what();
            // Throwing again lets EXPECT_THROW see the exception after its message has been
            // checked. Without this line the test would report that nothing was thrown.
            throw;
          }
        },
        Core::AssetLoadError);
  }
}

TEST(LevelFile, ThePlayOrderListsPlainFileNames) {
  EXPECT_EQ(Content::ParseLevelList(R"({"Levels": ["level_01.json", "level_02.json"]})", "levels.json"),
            (std::vector<std::string>{"level_01.json", "level_02.json"}));
  // Unlike the cases above, these messages include the file name. They are prefixes too: the first
  // leaves out the range of entries allowed.
  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {R"({"Levels": []})", "levels.json: Levels: holds 0 entries"},
      {R"({"Levels": ["levels/level_01.json"]})",
       "levels.json: Levels[0]: \"levels/level_01.json\" must be a file name"},
      {R"({"Levels": [1]})", "levels.json: Levels[0]: expected a string"},
      {R"({"Level": ["level_01.json"]})", "levels.json: Level: unknown member"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    try {
      Content::ParseLevelList(c.text, "levels.json");
      ADD_FAILURE() << "accepted";
    } catch (const Core::AssetLoadError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
}

// A folder of its own holding a play-order list, level files and the tuning they name.
struct LevelFolder {
  // The process id keeps test processes that run at the same time out of each other's folders.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tolvane_levels." + std::to_string(::getpid()));
  LevelFolder() {
    std::filesystem::create_directories(path);
    // Overwriting lets the setup succeed when an earlier process with the same id left its folder
    // behind.
    std::filesystem::copy_file(Content::LevelsFolder() / "level_config_default.json",
                               path / "level_config_default.json",
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Also runs when a failed ASSERT leaves the test early, so the files don't outlive it.
  ~LevelFolder() { std::filesystem::remove_all(path); }
  // The stream is a temporary, closed at the end of the statement, so the text is on file before a
  // loader opens it. Opening also empties an existing file, which the test below needs when it
  // writes levels.json again.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

TEST(LevelFile, TheListLoadsEveryLevelSharingTheirTuningAndStopsAtTheFirstBadOne) {
  LevelFolder folder;
  folder.Write("a.json", SmallLevel().dump());
  json named = SmallLevel();
  // Only the second level gets a Name, so the test covers both the name from the file, "a", and
  // the one that overrides it.
  named["Name"] = "Second";
  folder.Write("b.json", named.dump());
  folder.Write("levels.json", R"({"Levels": ["a.json", "b.json"]})");
  const std::vector<LevelFile> levels = Content::LoadLevelList(folder.path / "levels.json");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].name, "a");
  EXPECT_EQ(levels[1].name, "Second");
  EXPECT_EQ(levels[0].config, levels[1].config) << "one tuning asset, one instance";

  // Both lists begin with a level that loads, so the failure comes from the second entry. The list
  // naming itself is valid JSON, but a level has no Levels member.
  const struct {
    const char* list;
    const char* message;
  } bad[] = {
      {R"({"Levels": ["a.json", "c.json"]})", "c.json: cannot be opened"},
      {R"({"Levels": ["a.json", "levels.json"]})", "levels.json: Levels: unknown member"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.list);
    folder.Write("levels.json", c.list);
    try {
      Content::LoadLevelList(folder.path / "levels.json");
      ADD_FAILURE() << "loaded";
    } catch (const Core::AssetLoadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Every pattern on every shape, on a narrow track and a wide one: the same spots each time, all
// on the track, between the holder and the barricades, and off the posts and pinching blocks.
TEST(LevelFile, PatternsLayEveryItemWhereARunnerCanReachIt) {
  // The two widths are the ends of the accepted range, 8..14.
  for (const float width : {8.0f, 14.0f}) {
    for (const char* shape : {"Straight", "Pillars", "Narrows"}) {
      for (const char* pattern : {"Lane", "Zigzag", "Scatter", "Rows"}) {
        SCOPED_TRACE(std::to_string(width) + " " + shape + " " + pattern);
        json file = SmallLevel();
        file["Width"] = width;
        // At width 8 the lift's item at x = -4.2 would be off the track, and the level would be
        // refused for that instead.
        file.erase("Elevator");
        for (json& platform : file["Platforms"]) {
          platform["Shape"] = shape;
          for (const char* color : {"Red", "Blue", "Green", "Purple"}) {
            // Replaces the colour's whole entry, so Green's fixed positions and Purple's seed go
            // too, and every colour is laid by the pattern under test.
            platform["Items"][color] = {{"Pattern", pattern}, {"Count", 40}};
          }
          platform["Coins"] = {{"Count", 40}};
          platform["Keys"] = 40;
        }
        if (std::string(shape) == "Narrows" && width < 10.0f) {
          // The narrow track's lanes leave no room for a pinch.
          EXPECT_THROW(Parse(file), Core::AssetLoadError);
          continue;
        }
        const LevelFile level = Parse(file);
        for (int p = 0; p < 2; ++p) {
          const auto free = Content::FreeStretch(level, p);
          const auto blocks = Content::ShapeBlocks(level, p);
          EXPECT_EQ(blocks.empty(), std::string(shape) == "Straight");
          std::vector<Content::LevelSpot> spots = Content::CoinSpots(level, p);
          const auto keys = Content::KeySpots(level, p);
          spots.insert(spots.end(), keys.begin(), keys.end());
          for (int c = 0; c < Content::RUNNER_COLORS; ++c) {
            const auto items = Content::ItemSpots(level, p, static_cast<Core::UnitColor>(c));
            // A second call must give exactly the same spots, Scatter included, so its randomness
            // may come only from the seed.
            EXPECT_EQ(items, Content::ItemSpots(level, p, static_cast<Core::UnitColor>(c)));
            spots.insert(spots.end(), items.begin(), items.end());
          }
          // Four colours, the coins and the keys make six groups of 40, 240 spots in all. A
          // pattern that dropped an item for want of room would fail here.
          EXPECT_EQ(spots.size(), 6u * 40u);
          for (const Content::LevelSpot spot : spots) {
            // An item keeps more than 0.4 from the side: its x stays below 3.6 at width 8 and
            // below 6.6 at width 14.
            EXPECT_LT(std::abs(spot.x), width * 0.5f - 0.4f) << spot.x << "," << spot.z;
            // The small slack lets an item lie on either end of the stretch despite float
            // rounding.
            EXPECT_GE(spot.z, free.from - 1e-4f) << spot.x << "," << spot.z;
            EXPECT_LE(spot.z, free.to + 1e-4f) << spot.x << "," << spot.z;
            for (const auto& block : blocks)
              EXPECT_FALSE(block.Covers(spot, 0.3f)) << spot.x << "," << spot.z;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace Tolvane::Testing
