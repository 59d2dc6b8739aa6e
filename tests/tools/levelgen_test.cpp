/*
 * Checks level generation on two layers: choices turned directly into a JSON level, and the
 * command line that parses such choices and writes the level to disk. The generator tests build
 * choices from a slot list, generate a level and look at platform lengths, barricades, finish
 * blocks, coins, keys and the lift's token. The command tests run in a scratch folder and look at
 * the exit status, the error text and the files left behind. A target's folder must already hold
 * the tuning asset, so the fixture puts one there before any run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "content/finish/finish_pieces.h"
#include "tests/tools/level_format_check.h"
#include "tools/level_generator.h"

namespace Tolvane::LevelGenerator {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// Sets the slots alone; all other choices keep their defaults, which several expected numbers
// below depend on.
LevelChoices Choices(std::string_view slots) {
  LevelChoices choices;
  choices.slots = ParseSlots(slots);
  return choices;
}

// Gives the platform lengths in track order. A Blank slot has no entry of its own, so the list can
// be shorter than the slot list.
std::vector<int> Lengths(const ordered_json& level) {
  std::vector<int> lengths;
  for (const auto& platform : level["Platforms"]) lengths.push_back(platform["Length"].get<int>());
  return lengths;
}

// A scratch folder holding a tuning asset, as content/data/levels does.
class LevelgenRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run side by side out of each
    // other's folders. Anything left under the same name is removed first, so a test can count the
    // files it finds.
    _folder = fs::temp_directory_path() / ("tolvane_levelgen." + std::to_string(::getpid()) + "." +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    // The stream is a temporary that closes at the end of the statement, so the asset is on disk
    // before the first run looks for it.
    std::ofstream(_folder / "level_config_default.json") << "{}";
  }
  void TearDown() override { fs::remove_all(_folder); }

  // The views point into args, which is taken by value and lives until the call is over. The error
  // text replaces that of the previous run, so check it before running again.
  int Run(std::vector<std::string> args) {
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    const int status = RunLevelgen(views, out, err);
    _err = err.str();
    return status;
  }

  // Reads in binary so that line ends are compared exactly as written.
  std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  std::string Path(const std::string& name) const { return (_folder / name).string(); }

  fs::path _folder;
  std::string _err;
};

TEST(LevelGenerator, SameChoicesGiveTheSameTextAndTheSeedChangesTheLayout) {
  LevelChoices choices = Choices("Bike,Wall,Blank,PunchWalls,Mountain");
  choices.shape = ShapeChoice::Mixed;
  choices.keys = 3;
  choices.elevator = 1;
  const std::string first = FormatLevel(GenerateLevel(choices));
  EXPECT_EQ(FormatLevel(GenerateLevel(choices)), first);
  // This works as a change of layout only while 8 is not the default seed.
  choices.seed = 8;
  EXPECT_NE(FormatLevel(GenerateLevel(choices)), first);
  // The text reads back as the same document, in the format's member order.
  const ordered_json level = ordered_json::parse(first);
  // An ordered document keeps members as they were written; the plain json type would sort them by
  // name and hide a wrong order.
  EXPECT_EQ(level.begin().key(), "Config");
  // Formatting what was parsed must give the same text again, so nothing is lost or rewritten on
  // the way.
  EXPECT_EQ(FormatLevel(level), first);
}

TEST(LevelGenerator, BlankSlotsLengthenThePlatformAfterThem) {
  struct Case {
    std::string_view slots;
    int length;
    std::vector<int> lengths;
  };
  // Each Blank adds half the chosen length to the next platform: 36 + 18 = 54 after one, 24 + 12 +
  // 12 = 48 after two. Platforms without a Blank before them keep the plain length.
  const Case cases[] = {
      {"Bike", 36, {36}},
      {"Bike,Blank,Wall", 36, {36, 54}},
      {"Blank,Bike,Pool", 30, {45, 30}},
      {"Blank,Blank,Bike", 24, {48}},
  };
  for (const Case& c : cases) {
    LevelChoices choices = Choices(c.slots);
    choices.length = c.length;
    EXPECT_EQ(Lengths(GenerateLevel(choices)), c.lengths) << c.slots;
  }
}

TEST(LevelGenerator, SlotsNameTheKindOfEveryLane) {
  // A slot with one name fills all four lanes, while four names split by slashes go to Red, Blue,
  // Green and Purple in that order.
  LevelChoices choices = Choices("PushableWall,PunchWalls,Bike/Wall/Pool/Carrot,Sizif");
  choices.walls = 4;
  const ordered_json level = GenerateLevel(choices);
  const auto& platforms = level["Platforms"];
  EXPECT_EQ(platforms[0]["Barricades"],
            ordered_json::parse(R"({"Red":"Wall","Blue":"Wall","Green":"Wall","Purple":"Wall"})"));
  // Slot names and written kinds differ: PunchWalls becomes a BrokenWall object that carries the
  // wall count, and PushableWall above becomes plain Wall.
  EXPECT_EQ(platforms[1]["Barricades"]["Purple"], ordered_json::parse(R"({"Kind":"BrokenWall","Walls":4})"));
  EXPECT_EQ(platforms[2]["Barricades"],
            ordered_json::parse(R"({"Red":"Bike","Blue":"Wall","Green":"Pool","Purple":"Carrot"})"));
  EXPECT_EQ(platforms[3]["Barricades"]["Green"], "Sizif");
}

TEST(LevelGenerator, EveryLevelItWritesFollowsTheFormat) {
  struct Case {
    std::string_view slots;
    FinishKind finish;
    ShapeChoice shape;
    int length;
    int finishItems;
  };
  const Case cases[] = {
      {"Bike", FinishKind::Kick, ShapeChoice::Straight, 24, 0},
      {"Mountain,Blank,Pool,Sizif/Mountain/Bike/Wall", FinishKind::Throne, ShapeChoice::Mixed, 36, 4},
      {"Bike,Wall,Mountain,Pool,Carrot,PunchWalls,Sizif,Bike", FinishKind::Kick, ShapeChoice::Narrows, 60,
       20},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed : {0ull, 1ull, 99ull}) {
      LevelChoices choices = Choices(c.slots);
      choices.finish = c.finish;
      choices.shape = c.shape;
      choices.length = c.length;
      choices.finishItems = c.finishItems;
      choices.seed = seed;
      // Nine keys are more than the eight platforms of the longest case, so some platform has to
      // take more than one.
      choices.keys = 9;
      choices.elevator = 0;
      // A slide is accepted only on a lane that ends in a Mountain, so the case starting with one
      // gets it and the others go without.
      if (choices.slots[0].kinds[0] == Core::BarricadeType::Mountain) choices.slides.push_back({0, {}});
      // Goes through the text and back, so that what is checked is what would be written to a
      // file.
      const json level = json::parse(FormatLevel(GenerateLevel(choices)));
      EXPECT_EQ(Testing::LevelFormatCheck::ProblemsOf(level), std::vector<std::string>{})
          << c.slots << " " << seed;
    }
  }
}

TEST(LevelGenerator, KickRowRisesWithTheTrackAndEndsBeyondReach) {
  EXPECT_EQ(KickRowReach(4), Content::ReachableSpecialWeight(4 * Testing::FINISH_ITEM_WEIGHT));
  // Holds the row length of the previous, shorter track. The rows compared all have 4 finish
  // items, so the track length is the one thing that differs between them.
  std::size_t previousBlocks = 0;
  for (const std::string_view slots :
       {"Bike", "Bike,Bike,Bike,Bike", "Bike,Bike,Bike,Bike,Bike,Bike,Bike,Bike"}) {
    for (int finishItems : {0, 4, 20}) {
      LevelChoices choices = Choices(slots);
      choices.finishItems = finishItems;
      const ordered_json blocks = GenerateLevel(choices)["Finish"]["Blocks"];
      const float reach = Content::ReachableSpecialWeight(Testing::FINISH_ITEM_WEIGHT * finishItems);
      // Adding 1 to i instead of subtracting from the size avoids an unsigned wrap on an empty
      // row, and leaves the last block out.
      for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        // The first entry of a block is the weight it asks for, compared with the most a run can
        // reach; the second entry must rise strictly from block to block.
        EXPECT_LE(blocks[i][0].get<float>(), reach) << slots << " block " << i;
        EXPECT_LT(blocks[i][1].get<int>(), blocks[i + 1][1].get<int>()) << slots << " block " << i;
      }
      // A perfect run kicks every block but the last.
      EXPECT_EQ(blocks[blocks.size() - 2][0].get<float>(), reach) << slots;
      EXPECT_GT(blocks.back()[0].get<float>(), reach) << slots;
      if (finishItems == 4) {
        EXPECT_GT(blocks.size(), previousBlocks) << slots;
        previousBlocks = blocks.size();
      }
    }
  }
}

TEST(LevelGenerator, CoinsAndKeysAreSpreadAndAllCounted) {
  struct Case {
    std::optional<int> coins;
    int keys;
    int expectedCoins;
  };
  // No coin count means a default, 25 on these five platforms, while an explicit 0 must stay 0 and
  // not fall back to it.
  for (const Case& c : {Case{std::nullopt, 2, 25}, Case{7, 0, 7}, Case{0, 7, 0}, Case{3, 9, 3}}) {
    LevelChoices choices = Choices("Bike,Pool,Wall,Carrot,Sizif");
    choices.coins = c.coins;
    choices.keys = c.keys;
    int coins = 0, keys = 0, mostKeys = 0;
    const ordered_json level = GenerateLevel(choices);
    for (const auto& platform : level["Platforms"]) {
      // With 3 coins for five platforms some have none, so the member may be absent; missing keys
      // likewise count as 0.
      if (platform.contains("Coins")) coins += platform["Coins"]["Count"].get<int>();
      const int here = platform.value("Keys", 0);
      keys += here;
      // The fullest platform must hold the key count divided by five, rounded up: 2 keys give 6 /
      // 5 = 1, 7 give 11 / 5 = 2, and 9 give 13 / 5 = 2.
      mostKeys = std::max(mostKeys, here);
    }
    EXPECT_EQ(coins, c.expectedCoins);
    EXPECT_EQ(keys, c.keys);
    // Keys take a platform each until every platform has one.
    EXPECT_EQ(mostKeys, (c.keys + 4) / 5);
  }
}

TEST(LevelGenerator, TheLiftsTokenLiesBeforeTheLiftClearOfBarricades) {
  for (int platform : {0, 1, 3}) {
    LevelChoices choices = Choices("Bike,Wall,Pool,Carrot");
    choices.elevator = platform;
    const ordered_json level = GenerateLevel(choices);
    const auto& item = level["Elevator"]["Item"];
    // The token lies one platform ahead of the lift. A lift on platform 0 has none before it, so
    // both share that platform.
    EXPECT_EQ(item["Platform"].get<int>(), std::max(platform - 1, 0));
    const double x = item["Position"][0].get<double>(), z = item["Position"][1].get<double>();
    EXPECT_EQ(x < 0, level["Elevator"]["Side"] == "Left");
    // Lifts on platforms 0 and 1 both put the token on the first platform, where it must lie more
    // than 8 along instead of 2.
    EXPECT_GT(z, platform <= 1 ? 8 : 2);
    // 36 is the platform length here, since no other was chosen; the end of it belongs to the
    // barricade.
    EXPECT_LT(z, 36 - BARRICADE_STRETCH);
  }
}

TEST_F(LevelgenRun, WritesTheLevelAndKeepsAnExistingFileUnlessForced) {
  const std::string out = Path("level_01.json");
  ASSERT_EQ(Run({"--out", out, "--platforms", "Bike,Pool", "--seed", "3"}), 0) << _err;
  const std::string written = Read(out);
  // Built from the same slots and seed without the command line, so this also holds the tool's
  // defaults to those of LevelChoices.
  EXPECT_EQ(written, FormatLevel(GenerateLevel([] {
              LevelChoices c = Choices("Bike,Pool");
              c.seed = 3;
              return c;
            }())));

  // Refused with the status for bad arguments, and the old text must still be there unchanged.
  EXPECT_EQ(Run({"--out", out, "--platforms", "Wall"}), 2);
  EXPECT_NE(_err.find("exists; pass --force"), std::string::npos) << _err;
  EXPECT_EQ(Read(out), written);

  ASSERT_EQ(Run({"--out", out, "--platforms", "Wall", "--force"}), 0) << _err;
  EXPECT_NE(Read(out), written);
  // Just the tuning asset and the level may remain; a third entry would be a leftover of the
  // writing.
  EXPECT_EQ(std::distance(fs::directory_iterator(_folder), fs::directory_iterator()), 2)
      << "no temporary left";
}

TEST_F(LevelgenRun, BadArgumentsExitWithStatusTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string_view message;
  };
  // An @ stands for the target path, filled in by the loop below. Two blanks before a platform of
  // the default length give 36 + 18 + 18 = 72 m, more than the 60 allowed. Messages may be
  // fragments, because they are searched for in the error text.
  const Case cases[] = {
      {{"--platforms", "Bike"}, "--out is missing"},
      {{"--out", "@"}, "--platforms is missing: no platforms"},
      {{"--out", "@", "--platforms", ""}, "no platforms"},
      {{"--out", "@", "--platforms", "Blank,Blank"}, "no platforms, only Blank slots"},
      {{"--out", "@", "--platforms", "Bike,Bkie"}, "unknown slot 'Bkie'"},
      {{"--out", "@", "--platforms", "Bike,"}, "unknown slot ''"},
      {{"--out", "@", "--platforms", "Bike/Wall/Pool"}, "names 3 kinds"},
      {{"--out", "@", "--platforms", "Bike/Blank/Pool/Wall"}, "Blank stands only for a whole platform"},
      {{"--out", "@", "--platforms", "Bike,Blank"}, "the last slot is Blank"},
      {{"--out", "@", "--platforms", "Blank,Blank,Bike"}, "platform 0 comes to 72 m"},
      {{"--out", "@", "--platforms", "Bike,Bike,Bike,Bike,Bike,Bike,Bike,Bike,Bike"},
       "9 platforms (at most 8)"},
      {{"--out", "@", "--platforms", "Bike", "--items", "many"}, "--items: 'many' is not a whole number"},
      {{"--out", "@", "--platforms", "Bike", "--items", "6x"}, "--items: '6x' is not a whole number"},
      {{"--out", "@", "--platforms", "Bike", "--items", "41"}, "--items: 41 is outside 0..40"},
      {{"--out", "@", "--platforms", "Bike", "--items", "4,4"}, "four for Red,Blue,Green,Purple"},
      {{"--out", "@", "--platforms", "Bike", "--seed", "-1"}, "--seed: -1 is outside"},
      {{"--out", "@", "--platforms", "Bike", "--seed", "99999999999999999999"},
       "--seed: 99999999999999999999 is outside"},
      {{"--out", "@", "--platforms", "Bike", "--finish", "Podium"},
       "--finish: unknown choice 'Podium' (choices: Kick, Throne)"},
      {{"--out", "@", "--platforms", "Bike", "--shape", "Round"}, "--shape: unknown choice 'Round'"},
      {{"--out", "@", "--platforms", "Bike", "--length", "70"}, "--length: 70 is outside 24..60"},
      {{"--out", "@", "--platforms", "Bike", "--config", "../secret.json"}, "not a plain .json file name"},
      {{"--out", "@", "--platforms", "Bike", "--config", "level_config_missing.json"},
       "level_config_missing.json is not there"},
      {{"--out", "@", "--platforms", "Bike", "--icon", "icon star"},
       "--icon: 'icon star' is not a sprite name"},
      {{"--out", "@", "--platforms", "Bike", "--elevator", "1"}, "--elevator: there is no platform 1"},
      {{"--out", "@", "--platforms", "Bike", "--slide", "0"}, "--slide: '0' is not PLATFORM:Colour"},
      {{"--out", "@", "--platforms", "Bike", "--slide", "0:Common"}, "--slide: unknown lane 'Common'"},
      {{"--out", "@", "--platforms", "Bike", "--slide", "0:Red"},
       "that lane ends in a Bike, and a slide needs a Mountain"},
      {{"--out", "@", "--platforms", "Mountain", "--slide", "0:Red", "--slide", "0:Red"}, "is given twice"},
      {{"--out", "@", "--platforms", "Bike", "--keys"}, "--keys needs a value"},
      {{"--out", "@", "--platforms", "Bike", "--speed", "2"}, "unknown option '--speed'"},
      {{"--out", "@", "--platforms", "Bike", "extra"}, "unexpected argument 'extra'"},
  };
  for (const Case& c : cases) {
    // The case is const, so the placeholder is replaced in a copy.
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      if (arg == "@") arg = Path("level_99.json");
    }
    EXPECT_EQ(Run(args), 2) << c.message;
    EXPECT_NE(_err.find(std::string(c.message)), std::string::npos)
        << "expected: " << c.message << "\nfound: " << _err;
    // A refused command must leave no level behind, not even an incomplete one.
    EXPECT_FALSE(fs::exists(Path("level_99.json"))) << c.message;
  }
}

// Tells the two failures apart: status 2 when the arguments are refused before writing, 1 when the
// writing itself fails.
TEST_F(LevelgenRun, AnUnwritableTargetExitsWithStatusOne) {
  EXPECT_EQ(Run({"--out", Path("no_such_folder/level_01.json"), "--platforms", "Bike", "--config",
                 "level_config_default.json"}),
            2)
      << "the tuning asset is looked for beside the target";
  // A folder under the target's name blocks the file whoever runs the test, and --force gets the
  // command past the check for an existing target to the write that fails.
  fs::create_directories(_folder / "level_02.json");
  EXPECT_EQ(Run({"--out", Path("level_02.json"), "--platforms", "Bike", "--force"}), 1);
  EXPECT_NE(_err.find("cannot write"), std::string::npos) << _err;
}

}  // namespace
}  // namespace Tolvane::LevelGenerator
