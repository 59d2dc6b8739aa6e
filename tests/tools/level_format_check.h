/*
 * Walks a parsed level from its root and gathers a line of text for each broken rule, so that one
 * run can report many problems. The root check hands each section to a method of its own along
 * with a path such as Platforms[0].Items.Red, which becomes the start of the message. Platforms
 * are checked before the elevator and the slides, because those two refer to platforms by index. A
 * section stops early where its later checks would have nothing sound to read, and an empty result
 * means that no rule was broken.
 */
#pragma once
// A small reading of the level file format, enough to tell whether a file levelgen wrote (or a
// shipped level) is one the level loader takes: known members, values in range, every runner's
// colour present, a kick row that always ends at a block. Returns what is wrong, one line each.
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/finish/finish_pieces.h"

namespace Tolvane::Testing {

// Weight that one finish item adds to the runner. A finish with 4 items asks for the reach at 4 *
// 0.5 = 2.0. The level generator's tests use the same constant.
inline constexpr float FINISH_ITEM_WEIGHT = 0.5f;
// Length at the far end of a platform kept for its barricades. On a 36 m platform the elevator's
// item may lie at z = 29 at most.
inline constexpr int BARRICADE_STRETCH_METRES = 7;

class LevelFormatCheck {
 public:
  // Each call works on a fresh object, so problems from one level never show up in the next.
  static std::vector<std::string> ProblemsOf(const nlohmann::json& level) {
    LevelFormatCheck check;
    check.Level(level);
    return check._problems;
  }

 private:
  using json = nlohmann::json;

  void Problem(const std::string& where, const std::string& what) {
    _problems.push_back(where + ": " + what);
  }

  // Returns false only when the value is not an object. Unknown and missing members add their
  // lines and the answer is still true. A misspelt name therefore gives two lines: "Lenght" in a
  // platform is reported as unknown and Length as missing.
  bool Members(const json& value, const std::string& where, const std::set<std::string>& known,
               const std::set<std::string>& required) {
    if (!value.is_object()) {
      Problem(where, "not an object");
      return false;
    }
    for (const auto& [name, member] : value.items()) {
      if (!known.count(name)) Problem(where + "." + name, "unknown member");
    }
    for (const std::string& name : required) {
      if (!value.contains(name)) Problem(where + "." + name, "missing");
    }
    return true;
  }

  bool WholeIn(const json& value, const std::string& where, int min, int max) {
    // The type is tested first, because get throws on a string. The comparison is made as long
    // long, so a value too big for int is refused rather than cut down into the range. Both bounds
    // are allowed, while 24.0 is refused because it is stored as a floating number.
    if (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > max) {
      Problem(where,
              value.dump() + " is not a whole number in " + std::to_string(min) + ".." + std::to_string(max));
      return false;
    }
    return true;
  }

  void Level(const json& level) {
    if (!Members(level, "level",
                 {"Config", "Icon", "Width", "Lanes", "Platforms", "Elevator", "Slides", "Finish"},
                 {"Config", "Icon", "Platforms", "Finish"})) {
      return;
    }
    const json& config = level["Config"];
    // Refuses either kind of slash and any "..", so the name can only mean a file in one folder.
    if (!config.is_string() || config.get<std::string>().find_first_of("/\\") != std::string::npos ||
        config.get<std::string>().find("..") != std::string::npos) {
      Problem("Config", "not a plain file name");
    }
    if (!level["Icon"].is_string() || level["Icon"].get<std::string>().empty())
      Problem("Icon", "not a sprite name");
    const json& platforms = level["Platforms"];
    if (!platforms.is_array() || platforms.empty() || platforms.size() > 8) {
      Problem("Platforms", "not a list of 1..8 platforms");
      // Leaves the whole check, finish included, because the sections below need a list of
      // platforms to index.
      return;
    }
    for (std::size_t p = 0; p < platforms.size(); ++p)
      Platform(platforms[p], "Platforms[" + std::to_string(p) + "]");
    if (level.contains("Elevator")) Elevator(level["Elevator"], platforms);
    if (level.contains("Slides")) Slides(level["Slides"], platforms);
    Finish(level["Finish"]);
  }

  void Platform(const json& platform, const std::string& where) {
    if (!Members(platform, where, {"Length", "Shape", "Items", "Coins", "Keys", "Barricades"},
                 {"Length", "Shape", "Items", "Barricades"})) {
      return;
    }
    WholeIn(platform["Length"], where + ".Length", 24, 60);
    static const std::set<std::string> shapes{"Straight", "Pillars", "Narrows"};
    if (!platform["Shape"].is_string() || !shapes.count(platform["Shape"].get<std::string>())) {
      Problem(where + ".Shape", "unknown shape " + platform["Shape"].dump());
    }
    // The colours serve as both the known and the required names, so there must be an entry for
    // each of the four runners and no other.
    if (Members(platform["Items"], where + ".Items", COLOURS, COLOURS)) {
      for (const auto& [colour, items] : platform["Items"].items()) Items(items, where + ".Items." + colour);
    }
    if (platform.contains("Coins") &&
        Members(platform["Coins"], where + ".Coins", {"Count", "Worth"}, {"Count"})) {
      WholeIn(platform["Coins"]["Count"], where + ".Coins.Count", 0, 200);
    }
    if (platform.contains("Keys")) WholeIn(platform["Keys"], where + ".Keys", 0, 9);
    if (Members(platform["Barricades"], where + ".Barricades", COLOURS, COLOURS)) {
      for (const auto& [colour, kind] : platform["Barricades"].items())
        Barricade(kind, where + ".Barricades." + colour);
    }
  }

  void Items(const json& items, const std::string& where) {
    if (!Members(items, where, {"Pattern", "Count", "Seed"}, {"Pattern", "Count"})) return;
    static const std::set<std::string> patterns{"Lane", "Zigzag", "Scatter", "Rows"};
    if (!items["Pattern"].is_string() || !patterns.count(items["Pattern"].get<std::string>())) {
      Problem(where + ".Pattern", "unknown pattern " + items["Pattern"].dump());
    }
    WholeIn(items["Count"], where + ".Count", 0, 40);
  }

  // A barricade is written either as a bare kind name or as an object. The object form exists for
  // BrokenWall, which can carry a wall count, so {"Kind":"BrokenWall","Walls":4} passes while an
  // object with the kind Pool is reported.
  void Barricade(const json& kind, const std::string& where) {
    static const std::set<std::string> kinds{"Bike",   "Wall",       "Mountain", "Pool",
                                             "Carrot", "BrokenWall", "Sizif"};
    if (kind.is_string()) {
      if (!kinds.count(kind.get<std::string>())) Problem(where, "unknown kind " + kind.dump());
      return;
    }
    if (!Members(kind, where, {"Kind", "Walls"}, {"Kind"})) return;
    // Comparing JSON with text never throws, so a Kind that is a number simply counts as
    // different.
    if (kind["Kind"] != "BrokenWall") Problem(where + ".Kind", "only a BrokenWall takes an object");
    if (kind.contains("Walls")) WholeIn(kind["Walls"], where + ".Walls", 2, 5);
  }

  void Elevator(const json& elevator, const json& platforms) {
    if (!Members(elevator, "Elevator", {"Platform", "Side", "Item"}, {"Platform", "Side", "Item"})) return;
    const int last = static_cast<int>(platforms.size()) - 1;
    // Returns on failure because this number is the upper bound for the item's platform further
    // down.
    if (!WholeIn(elevator["Platform"], "Elevator.Platform", 0, last)) return;
    if (elevator["Side"] != "Left" && elevator["Side"] != "Right")
      Problem("Elevator.Side", "not Left or Right");
    const json& item = elevator["Item"];
    if (!Members(item, "Elevator.Item", {"Platform", "Position"}, {"Platform", "Position"})) return;
    // The item may lie on the elevator's own platform or on an earlier one, never past it, since
    // the runners have to reach it first.
    if (!WholeIn(item["Platform"], "Elevator.Item.Platform", 0, elevator["Platform"].get<int>())) return;
    const json& at = item["Position"];
    if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
      Problem("Elevator.Item.Position", "not [x, z]");
      return;
    }
    const int length = platforms[item["Platform"].get<std::size_t>()]["Length"].get<int>();
    // x must be strictly inside 5 m either side of the middle. z may be exactly 0 or exactly the
    // length less the barricade stretch.
    if (std::abs(at[0].get<double>()) >= 5.0 || at[1].get<double>() < 0 ||
        at[1].get<double>() > length - BARRICADE_STRETCH_METRES) {
      Problem("Elevator.Item.Position", at.dump() + " is off the platform or among its barricades");
    }
  }

  void Slides(const json& slides, const json& platforms) {
    if (!slides.is_array()) {
      Problem("Slides", "not a list");
      return;
    }
    for (std::size_t i = 0; i < slides.size(); ++i) {
      const std::string where = "Slides[" + std::to_string(i) + "]";
      const json& slide = slides[i];
      // A bad slide is skipped with continue, so the slides after it are still checked.
      if (!Members(slide, where, {"Platform", "Lane", "Length"}, {"Platform", "Lane", "Length"})) continue;
      if (!WholeIn(slide["Platform"], where + ".Platform", 0, static_cast<int>(platforms.size()) - 1))
        continue;
      // The lane is used as a key just below, so it has to be one of the four colours by then.
      if (!slide["Lane"].is_string() || !COLOURS.count(slide["Lane"].get<std::string>())) {
        Problem(where + ".Lane", "not a runner's colour");
        continue;
      }
      const json& kind =
          platforms[slide["Platform"].get<std::size_t>()]["Barricades"][slide["Lane"].get<std::string>()];
      // A lane's barricade written as an object also differs from the plain text, and is printed
      // whole in the message.
      if (kind != "Mountain") Problem(where, "ends in " + kind.dump() + ", not a mountain");
    }
  }

  void Finish(const json& finish) {
    if (!Members(finish, "Finish", {"Kind", "Blocks", "Items"}, {"Kind"})) return;
    // Without a whole number in Items the reach is worked out for 4 items.
    const int items =
        finish.contains("Items") && finish["Items"].is_number_integer() ? finish["Items"].get<int>() : 4;
    if (finish["Kind"] == "Throne") {
      if (finish.contains("Blocks")) Problem("Finish.Blocks", "a throne has no blocks");
      return;
    }
    if (finish["Kind"] != "Kick") {
      Problem("Finish.Kind", "not Kick or Throne");
      return;
    }
    const json& blocks = finish["Blocks"];
    if (!blocks.is_array() || blocks.size() < 2) {
      Problem("Finish.Blocks", "not a row of at least two blocks");
      return;
    }
    const float reach = Content::ReachableSpecialWeight(FINISH_ITEM_WEIGHT * static_cast<float>(items));
    // Lies below zero so that a first block of weight 0 counts as rising.
    double previous = -1;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const std::string where = "Finish.Blocks[" + std::to_string(i) + "]";
      const json& block = blocks[i];
      if (!block.is_array() || block.size() != 2 || !block[0].is_number() || !block[1].is_number_integer() ||
          block[1].get<int>() < 1) {
        Problem(where, block.dump() + " is not [weight, multiplier >= 1]");
        // A malformed block ends the check, because the last block's weight is read after the
        // loop. A weight that does not rise is only reported, and the next one is compared with
        // it: in 1, 3, 2, 2.5 only the 2 is named.
        return;
      }
      const double weight = block[0].get<double>();
      if (weight <= previous) Problem(where, "weights do not rise");
      previous = weight;
    }
    // A last block exactly at the reach is a problem too: the best possible runner would kick it
    // away and nothing would be left to stop at.
    if (blocks.back()[0].get<double>() <= reach) {
      Problem("Finish.Blocks", "the last block is within reach of " + std::to_string(reach));
    }
  }

  // Declared inline so that the header can be included from several source files without a
  // separate definition.
  inline static const std::set<std::string> COLOURS{"Red", "Blue", "Green", "Purple"};
  std::vector<std::string> _problems;
};

}  // namespace Tolvane::Testing
