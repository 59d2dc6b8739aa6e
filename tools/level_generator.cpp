#include "tools/level_generator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

namespace Tolvane::LevelGenerator {
namespace {

using Core::BarricadeType;
using nlohmann::ordered_json;

// Where the runners line up on the first platform; food and tokens start beyond it.
constexpr int FIRST_START_AREA = 8;
// Food and tokens keep this far from the start edge of every later platform.
constexpr int START_MARGIN = 2;
constexpr int COINS_PER_PLATFORM = 5;
constexpr int COIN_WORTH = 10;
constexpr int SLIDE_LENGTH = 9;
// The lift's token lies this far left of the centre line, on the lift's side.
constexpr double ELEVATOR_ITEM_X = 4.2;
// The wheel's best sector and what one finish item adds to the special weight.
constexpr float BEST_BOOST = 10.0f;
constexpr float FINISH_ITEM_WEIGHT = 0.5f;
// The easiest block of a kick row, and how far past reach its last block stands.
constexpr float FIRST_BLOCK_WEIGHT = 3.0f;
constexpr float LAST_BLOCK_MARGIN = 3.0f;
constexpr std::size_t LINE_WIDTH = 100;

constexpr std::array<std::string_view, RUNNERS> RUNNER_NAMES{"Red", "Blue", "Green", "Purple"};

// A small generator of our own, so that the same seed lays out the same level on every compiler.
class Picker {
 public:
  explicit Picker(std::uint64_t seed) : _state(seed) {}

  int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

 private:
  std::uint64_t Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  std::uint64_t _state;
};

struct Platform {
  int length = 0;
  std::array<BarricadeType, RUNNERS> kinds{};
};

std::string Text(int value) { return std::to_string(value); }

// Whole numbers are written without a decimal point.
ordered_json Number(double value) {
  if (value == std::floor(value)) return static_cast<std::int64_t>(value);
  return value;
}

std::vector<Platform> MergeBlankSlots(const LevelChoices& choices) {
  std::vector<Platform> platforms;
  int blankMetres = 0;
  for (const PlatformSlot& slot : choices.slots) {
    if (slot.blank) {
      blankMetres += choices.length / 2;
      continue;
    }
    const Platform platform{choices.length + blankMetres, slot.kinds};
    if (platform.length > MAX_PLATFORM_LENGTH) {
      throw UsageError("--platforms: platform " + Text(static_cast<int>(platforms.size())) + " comes to " +
                       Text(platform.length) + " m with the blank stretches before it (at most " +
                       Text(MAX_PLATFORM_LENGTH) + "); use fewer Blank slots in a row or a shorter --length");
    }
    platforms.push_back(platform);
    blankMetres = 0;
  }
  if (platforms.empty()) throw UsageError("--platforms: no platforms, only Blank slots");
  if (blankMetres > 0) {
    throw UsageError("--platforms: the last slot is Blank; a blank stretch lengthens the platform after it");
  }
  if (platforms.size() > MAX_PLATFORMS) {
    throw UsageError("--platforms: " + Text(static_cast<int>(platforms.size())) + " platforms (at most " +
                     Text(MAX_PLATFORMS) + ")");
  }
  return platforms;
}

std::string_view ShapeOf(const LevelChoices& choices, std::size_t platform, Picker& picker) {
  switch (choices.shape) {
    case ShapeChoice::Straight:
      return "Straight";
    case ShapeChoice::Pillars:
      return "Pillars";
    case ShapeChoice::Narrows:
      return "Narrows";
    case ShapeChoice::Mixed:
      break;
  }
  // The first platform stays plain: it is where a new player learns to steer.
  if (platform == 0) return "Straight";
  constexpr std::array<std::string_view, 3> shapes{"Straight", "Pillars", "Narrows"};
  return shapes[static_cast<std::size_t>(picker.Below(3))];
}

ordered_json ItemPattern(int count, Picker& picker) {
  constexpr std::array<std::string_view, 4> patterns{"Lane", "Zigzag", "Scatter", "Rows"};
  const std::string_view pattern = patterns[static_cast<std::size_t>(picker.Below(4))];
  ordered_json items;
  items["Pattern"] = pattern;
  items["Count"] = count;
  if (pattern == "Scatter") items["Seed"] = picker.Below(1000);
  return items;
}

ordered_json Barricades(const Platform& platform, int walls) {
  ordered_json barricades;
  for (std::size_t runner = 0; runner < RUNNERS; ++runner) {
    const BarricadeType kind = platform.kinds[runner];
    ordered_json& entry = barricades[std::string(RUNNER_NAMES[runner])];
    if (kind == BarricadeType::BrokenWall) {
      entry["Kind"] = Core::ToString(kind);
      entry["Walls"] = walls;
    } else {
      entry = Core::ToString(kind);
    }
  }
  return barricades;
}

// Later platforms take the coins that do not divide evenly: the track pays more as it goes on.
std::vector<int> SpreadCoins(int total, std::size_t platforms) {
  const int count = static_cast<int>(platforms);
  std::vector<int> coins(platforms, total / count);
  for (int i = 0; i < total % count; ++i) ++coins[platforms - 1 - static_cast<std::size_t>(i)];
  return coins;
}

// Keys go to platforms in an order shuffled by the seed, one platform each until every platform
// has one.
std::vector<int> SpreadKeys(int total, std::size_t platforms, Picker& picker) {
  std::vector<std::size_t> order(platforms);
  for (std::size_t i = 0; i < platforms; ++i) order[i] = i;
  for (std::size_t i = platforms; i > 1; --i) {
    std::swap(order[i - 1], order[static_cast<std::size_t>(picker.Below(static_cast<int>(i)))]);
  }
  std::vector<int> keys(platforms, 0);
  for (int k = 0; k < total; ++k) ++keys[order[static_cast<std::size_t>(k) % platforms]];
  return keys;
}

// The metre along a platform halfway through the stretch where food and tokens may lie.
int MiddleOfClearStretch(const Platform& platform, std::size_t index) {
  const int from = index == 0 ? FIRST_START_AREA : START_MARGIN;
  const int to = platform.length - BARRICADE_STRETCH - 1;
  return (from + to) / 2;
}

ordered_json Elevator(int platformIndex, const std::vector<Platform>& platforms) {
  if (platformIndex >= static_cast<int>(platforms.size())) {
    throw UsageError("--elevator: there is no platform " + Text(platformIndex) + " (the level has " +
                     Text(static_cast<int>(platforms.size())) + ", counted from 0)");
  }
  // The token lies on the platform before the lift's, so a runner that takes it can still choose
  // the barricades instead.
  const std::size_t itemPlatform = platformIndex > 0 ? static_cast<std::size_t>(platformIndex - 1) : 0;
  const int z = MiddleOfClearStretch(platforms[itemPlatform], itemPlatform);
  ordered_json elevator;
  elevator["Platform"] = platformIndex;
  // Left: with the standard lanes only the left side has room for the pad clear of every lane.
  elevator["Side"] = "Left";
  elevator["Item"]["Platform"] = itemPlatform;
  elevator["Item"]["Position"] = ordered_json::array({Number(-ELEVATOR_ITEM_X), z});
  return elevator;
}

ordered_json Slides(const std::vector<SlideChoice>& slides, const std::vector<Platform>& platforms) {
  ordered_json list = ordered_json::array();
  for (std::size_t i = 0; i < slides.size(); ++i) {
    const SlideChoice& slide = slides[i];
    const std::string name = Text(slide.platform) + ":" + std::string(Core::ToString(slide.lane));
    if (slide.platform >= static_cast<int>(platforms.size())) {
      throw UsageError("--slide " + name + ": there is no platform " + Text(slide.platform) +
                       " (the level has " + Text(static_cast<int>(platforms.size())) + ", counted from 0)");
    }
    const BarricadeType kind =
        platforms[static_cast<std::size_t>(slide.platform)].kinds[static_cast<std::size_t>(slide.lane)];
    // The slide hands the runner to the mountain at its foot; anything else would not take it on.
    if (kind != BarricadeType::Mountain) {
      throw UsageError("--slide " + name + ": that lane ends in a " + std::string(Core::ToString(kind)) +
                       ", and a slide needs a Mountain");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (slides[j].platform == slide.platform && slides[j].lane == slide.lane) {
        throw UsageError("--slide " + name + " is given twice");
      }
    }
    list.push_back(
        {{"Platform", slide.platform}, {"Lane", Core::ToString(slide.lane)}, {"Length", SLIDE_LENGTH}});
  }
  return list;
}

float RoundToHalf(float value) { return std::round(value * 2.0f) / 2.0f; }

// One block per platform within reach, from an easy first block up to the very best run, then one
// block beyond reach.
ordered_json KickRow(std::size_t platforms, int finishItems) {
  const float reach = KickRowReach(finishItems);
  const int reachable = std::max(static_cast<int>(platforms), 2);
  ordered_json blocks = ordered_json::array();
  for (int i = 0; i < reachable; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(reachable - 1);
    const float weight = RoundToHalf(FIRST_BLOCK_WEIGHT + (reach - FIRST_BLOCK_WEIGHT) * share);
    blocks.push_back(ordered_json::array({Number(weight), i + 2}));
  }
  blocks.push_back(ordered_json::array({Number(std::ceil(reach) + LAST_BLOCK_MARGIN), (reachable + 1) * 2}));
  return blocks;
}

ordered_json Finish(const LevelChoices& choices, std::size_t platforms) {
  ordered_json finish;
  if (choices.finish == FinishKind::Throne) {
    finish["Kind"] = "Throne";
  } else {
    finish["Kind"] = "Kick";
    finish["Blocks"] = KickRow(platforms, choices.finishItems);
  }
  finish["Items"] = choices.finishItems;
  return finish;
}

std::string Flat(const ordered_json& value) {
  if (!value.is_structured()) return value.dump();
  std::string text(1, value.is_object() ? '{' : '[');
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) text += ", ";
    first = false;
    if (value.is_object()) text += ordered_json(it.key()).dump() + ": ";
    text += Flat(*it);
  }
  return text + (value.is_object() ? '}' : ']');
}

void Pretty(std::string& out, const ordered_json& value, std::size_t indent, std::size_t column, bool top) {
  const std::string flat = Flat(value);
  if (!value.is_structured() || value.empty() || (!top && column + flat.size() < LINE_WIDTH)) {
    out += flat;
    return;
  }
  out += value.is_object() ? "{\n" : "[\n";
  const std::string pad(indent + 2, ' ');
  std::size_t left = value.size();
  for (auto it = value.begin(); it != value.end(); ++it) {
    out += pad;
    std::size_t at = pad.size();
    if (value.is_object()) {
      const std::string key = ordered_json(it.key()).dump() + ": ";
      out += key;
      at += key.size();
    }
    Pretty(out, *it, indent + 2, at, false);
    out += --left > 0 ? ",\n" : "\n";
  }
  out += std::string(indent, ' ') + (value.is_object() ? '}' : ']');
}

void Require(bool condition, const std::string& message) {
  if (!condition) throw UsageError(message);
}

// Writes beside the target and renames over it, so a failed write never leaves half a level.
bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".levelgen-tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    file.flush();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace

float KickRowReach(int finishItems) {
  return BEST_BOOST + FINISH_ITEM_WEIGHT * static_cast<float>(finishItems);
}

ordered_json GenerateLevel(const LevelChoices& choices) {
  const std::vector<Platform> platforms = MergeBlankSlots(choices);
  Picker picker(choices.seed);
  const int totalCoins = choices.coins.value_or(COINS_PER_PLATFORM * static_cast<int>(platforms.size()));
  const std::vector<int> coins = SpreadCoins(totalCoins, platforms.size());
  const std::vector<int> keys = SpreadKeys(choices.keys, platforms.size(), picker);

  ordered_json level;
  level["Config"] = choices.config;
  level["Icon"] = choices.icon;
  ordered_json& list = level["Platforms"] = ordered_json::array();
  for (std::size_t p = 0; p < platforms.size(); ++p) {
    ordered_json platform;
    platform["Length"] = platforms[p].length;
    platform["Shape"] = ShapeOf(choices, p, picker);
    for (std::size_t runner = 0; runner < RUNNERS; ++runner) {
      platform["Items"][std::string(RUNNER_NAMES[runner])] = ItemPattern(choices.items[runner], picker);
    }
    if (coins[p] > 0) platform["Coins"] = {{"Count", coins[p]}, {"Worth", COIN_WORTH}};
    if (keys[p] > 0) platform["Keys"] = keys[p];
    platform["Barricades"] = Barricades(platforms[p], choices.walls);
    list.push_back(std::move(platform));
  }
  if (choices.elevator) level["Elevator"] = Elevator(*choices.elevator, platforms);
  if (!choices.slides.empty()) level["Slides"] = Slides(choices.slides, platforms);
  level["Finish"] = Finish(choices, platforms.size());
  return level;
}

std::string FormatLevel(const ordered_json& level) {
  std::string text;
  Pretty(text, level, 0, 0, true);
  return text + "\n";
}

int RunLevelgen(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  LevelgenCommand command;
  std::string text;
  try {
    command = ParseCommandLine(args);
    if (command.help) {
      out << LevelgenUsage();
      return 0;
    }
    text = FormatLevel(GenerateLevel(command.choices));
    std::error_code error;
    const std::filesystem::path folder = command.out.has_parent_path() ? command.out.parent_path() : ".";
    const std::filesystem::path config = folder / command.choices.config;
    Require(std::filesystem::is_regular_file(config, error),
            "--config: " + config.generic_string() + " is not there (a level's tuning asset lies beside it)");
    Require(command.force || !std::filesystem::exists(command.out, error),
            command.out.generic_string() + " exists; pass --force to overwrite it");
  } catch (const UsageError& error) {
    err << "levelgen: " << error.what() << "\n(levelgen --help lists the options)\n";
    return 2;
  }
  if (!WriteWhole(command.out, text)) {
    err << "levelgen: cannot write " << command.out.generic_string() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace Tolvane::LevelGenerator
