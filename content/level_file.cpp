/*
 * Turns JSON text into a LevelFile, or throws AssetLoadError at the first member that breaks a
 * rule. ParseLevelFile sets the order: width, lanes, platforms, then lift and slides, because the
 * later readers measure against what the earlier ones stored in the same LevelFile. A LevelReader
 * goes by const reference through one function per section, while a path string grows with Member
 * and Index to locate a failure. Rules that span sections, such as listed spots against a
 * platform's blocks, run once the finish is read, and the tuning asset is loaded last.
 * LoadLevelList repeats this for each name in a list file and lets levels share tuning assets.
 */
#include "content/level_file.h"

// Reading a level file: every member checked for its type and range, with a message naming the
// file and the member. Where things go on the track is level_layout.cpp's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/content_folder.h"
#include "engine/util/json_reader.h"
#include "game/core/asset_file.h"
#include "game/core/asset_load_error.h"

namespace Tolvane::Content {
namespace {

using CoreLogic::AssetLoadError;
using CoreLogic::UnitColor;
using nlohmann::json;

constexpr int MAX_FINISH_ITEMS = 10;
constexpr int MAX_KICK_BLOCKS = 10;
constexpr int MAX_MULTIPLIER = 100;
constexpr float MAX_KICK_WEIGHT = 1000.0f;
constexpr float MIN_SLIDE_LENGTH = 3.0f;
constexpr float MAX_SLIDE_LENGTH = 20.0f;
// The lift's pad keeps this far from any lane, so no runner steps on it by running its lane.
constexpr float ELEVATOR_LANE_CLEARANCE = 1.0f;

// The stream's default of six significant digits keeps messages short: 0.1f widened to a double
// prints as 0.1, not 0.100000001.
std::string Format(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The root has an empty path, so its members read "Width" and not ".Width", while a nested one
// reads "Lanes.Red". The name may come from the file itself as an unknown member, hence the
// printable form.
std::string Member(const std::string& path, std::string_view name) {
  const std::string printable = Engine::PrintableMemberName(name);
  return path.empty() ? printable : path + "." + printable;
}

// Indices count from zero as in the JSON array: the third platform is "Platforms[2]".
std::string Index(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Reads one file's members, checking each, and names the file and the member's path in every
// failure.
class LevelReader {
 public:
  explicit LevelReader(std::string source) : _source(std::move(source)) {}

  // Never returns, so callers use a value right after its check, and Choice can end on a call to
  // it. An empty path, used for the root, drops out of the message together with its colon.
  [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
    throw AssetLoadError(_source + ": " + (path.empty() ? "" : path + ": ") + message);
  }

  // Refuses members outside `known`, so a misspelt optional member is an error instead of being
  // silently ignored. It does not notice absent members; that is left to Require. Returns the same
  // reference it was given.
  const json& Object(const json& value, const std::string& path,
                     std::initializer_list<std::string_view> known) const {
    if (!value.is_object()) Fail(path, "expected an object, found " + Engine::DescribeJson(value));
    for (const auto& [name, member] : value.items()) {
      if (std::find(known.begin(), known.end(), name) == known.end())
        Fail(Member(path, name), "unknown member");
    }
    return value;
  }

  // Null means the member is absent. A member written as JSON null is still found and then fails
  // its type check. The pointer leads into the parsed document, so it is valid only while that
  // document lives.
  const json* Find(const json& object, std::string_view name) const {
    const auto found = object.find(std::string(name));
    return found == object.end() ? nullptr : &*found;
  }

  const json& Require(const json& object, const std::string& path, std::string_view name) const {
    const json* value = Find(object, name);
    if (!value) Fail(Member(path, name), "missing");
    return *value;
  }

  // Both limits are allowed values. The range is tested on the double, before rounding to float:
  // with a maximum of 20, 20.0000001 is refused although it would round to 20.0f. A value inside
  // the range can still round onto a limit, which Spot has to deal with.
  float Number(const json& value, const std::string& path, double min, double max) const {
    if (!value.is_number()) Fail(path, "expected a number, found " + Engine::DescribeJson(value));
    const std::optional<float> number = Engine::AsFloat(value);
    if (!number) Fail(path, Engine::DescribeJson(value) + " does not fit a float");
    const double exact = value.get<double>();
    if (exact < min || exact > max) {
      Fail(path, Engine::DescribeJson(value) + " is outside " + Format(min) + ".." + Format(max));
    }
    return *number;
  }

  int Integer(const json& value, const std::string& path, int min, int max) const {
    const std::optional<std::int32_t> number = Engine::AsInt32(value);
    if (!number) Fail(path, "expected a 32-bit integer, found " + Engine::DescribeJson(value));
    if (*number < min || *number > max) {
      Fail(path,
           Engine::DescribeJson(value) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    }
    return *number;
  }

  std::string String(const json& value, const std::string& path) const {
    if (!value.is_string()) Fail(path, "expected a string, found " + Engine::DescribeJson(value));
    return value.get<std::string>();
  }

  // Checks only the number of entries, with both limits allowed; the entries are left to the
  // caller. Equal limits demand an exact size, as the 2, 2 for pairs does.
  const json& Array(const json& value, const std::string& path, std::size_t min, std::size_t max) const {
    if (!value.is_array()) Fail(path, "expected an array, found " + Engine::DescribeJson(value));
    if (value.size() < min || value.size() > max) {
      Fail(path, "holds " + std::to_string(value.size()) + " entries, expected " + std::to_string(min) +
                     ".." + std::to_string(max));
    }
    return value;
  }

  // One of `names`, as its index.
  template <std::size_t N>
  std::size_t Choice(const json& value, const std::string& path, const std::array<std::string_view, N>& names,
                     std::string_view what) const {
    // A value that is not a string fails here, before the names are compared. The match is exact,
    // so "red" does not pass for "Red".
    const std::string name = String(value, path);
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == name) return i;
    }
    Fail(path, "unknown " + std::string(what) + " " + Engine::DescribeJson(value));
  }

  // An [x, z] pair inside a platform of `width` by `length`.
  LevelSpot Spot(const json& value, const std::string& path, float width, float length) const {
    // x runs to either side of zero, up to half the width, while z runs from 0 up to `length`.
    // Callers pass a shortened length to keep spots away from the barricades at the platform's
    // end.
    const json& pair = Array(value, path, 2, 2);
    const float half = width * 0.5f;
    LevelSpot spot;
    spot.x = Number(pair[0], Index(path, 0), -half, half);
    spot.z = Number(pair[1], Index(path, 1), 0.0, length);
    // Number admits the limit itself, and a value just below it may round up to it. With a width
    // of 10, both 5 and 4.99999999 become 5.0f and are refused here, so x ends up strictly inside
    // the edges.
    if (std::abs(spot.x) >= half) Fail(Index(path, 0), Format(spot.x) + " lies on the side of the track");
    return spot;
  }

 private:
  std::string _source;
};

// The position of a colour here is also its index in the lanes, items, barricades and lane shares,
// so reordering the names would hand one runner's data to another.
constexpr std::array<std::string_view, 4> RUNNER_COLOR_NAMES{"Red", "Blue", "Green", "Purple"};
// Slot 0 is no pattern a file may name. It shifts Lane to 1, Zigzag to 2, Scatter to 3 and Rows to
// 4, the numbers ReadItems casts to ItemPattern.
constexpr std::array<std::string_view, 5> PATTERN_NAMES{"", "Lane", "Zigzag", "Scatter", "Rows"};
// Cast straight to PlatformShape, and indexed by the enum's value again when a message names a
// shape, so the order must stay that of the enum.
constexpr std::array<std::string_view, 3> SHAPE_NAMES{"Straight", "Pillars", "Narrows"};
constexpr std::array<std::string_view, 2> SIDE_NAMES{"Left", "Right"};
// ReadFinish compares the index with 1 to recognise a throne, so swapping these names would swap
// the two finishes.
constexpr std::array<std::string_view, 2> FINISH_NAMES{"Kick", "Throne"};

// Both separators are refused on every platform, so a level file means the same everywhere. A NUL
// is refused because an interface taking C strings would end the name there.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// A plain file name in the levels folder; folders and ".." would let a level reach outside it.
std::string FileName(const LevelReader& reader, const json& value, const std::string& path) {
  std::string name = reader.String(value, path);
  if (!IsPlainFileName(name)) {
    reader.Fail(path,
                Engine::DescribeJson(value) + " must be a file name in the levels folder, without folders");
  }
  return name;
}

// --- reading the members ---------------------------------------------------------------------

std::vector<LevelSpot> ReadSpots(const LevelReader& reader, const json& value, const std::string& path,
                                 float width, float length) {
  // An empty array is allowed and gives no spots. The upper limit is the one a Count has, so
  // listing positions cannot get past it.
  const json& array = reader.Array(value, path, 0, MAX_PATTERN_COUNT);
  std::vector<LevelSpot> spots;
  for (std::size_t i = 0; i < array.size(); ++i)
    spots.push_back(reader.Spot(array[i], Index(path, i), width, length));
  return spots;
}

// Items are given either as Positions or as a Pattern with its Count. `length` bounds only the
// listed positions; `platform` serves as the seed when the file gives none.
ItemLayout ReadItems(const LevelReader& reader, const json& value, const std::string& path, float width,
                     float length, int platform) {
  ItemLayout layout;
  const json& object = reader.Object(value, path, {"Pattern", "Count", "Seed", "Positions"});
  if (const json* positions = reader.Find(object, "Positions")) {
    // Mixing the two forms is refused, since a Count left beside Positions would otherwise have no
    // effect and mislead whoever edits the file.
    for (const char* other : {"Pattern", "Count", "Seed"}) {
      if (reader.Find(object, other)) reader.Fail(Member(path, other), "cannot go with Positions");
    }
    layout.positions = ReadSpots(reader, *positions, Member(path, "Positions"), width, length);
    return layout;
  }
  const std::string patternPath = Member(path, "Pattern");
  const std::size_t pattern =
      reader.Choice(reader.Require(object, path, "Pattern"), patternPath, PATTERN_NAMES, "pattern");
  // Choice matches the placeholder in slot 0 like any other name, so it has to be turned away
  // separately.
  if (pattern == 0) reader.Fail(patternPath, "unknown pattern \"\"");
  layout.pattern = static_cast<ItemPattern>(pattern);
  layout.count =
      reader.Integer(reader.Require(object, path, "Count"), Member(path, "Count"), 0, MAX_PATTERN_COUNT);
  // Without a Seed the platform's index is used, so the platform at index 3 gets seed 3 and two
  // scattered platforms in one level start from different seeds.
  layout.seed = platform;
  if (const json* seed = reader.Find(object, "Seed")) {
    if (layout.pattern != ItemPattern::Scatter)
      reader.Fail(Member(path, "Seed"), "only a Scatter pattern has one");
    layout.seed = reader.Integer(*seed, Member(path, "Seed"), 0, std::numeric_limits<std::int32_t>::max());
  }
  return layout;
}

// Coins and keys: `{"Count": n}` or `{"Positions": [...]}`; keys may be a bare count.
PickupLayout ReadPickups(const LevelReader& reader, const json& value, const std::string& path, float width,
                         float length, std::initializer_list<std::string_view> members) {
  PickupLayout layout;
  // The bare count is accepted whatever `members` holds, so a caller that wants only the object
  // form, as ReadPlatform does for coins, must refuse numbers before calling.
  if (value.is_number()) {
    layout.count = reader.Integer(value, path, 0, MAX_PATTERN_COUNT);
    return layout;
  }
  const json& object = reader.Object(value, path, members);
  const json* count = reader.Find(object, "Count");
  const json* positions = reader.Find(object, "Positions");
  // Exactly one of the two must be given: both would contradict each other, and neither would
  // leave the amount unsaid.
  if (count && positions) reader.Fail(Member(path, "Positions"), "cannot go with Count");
  if (!count && !positions) reader.Fail(Member(path, "Count"), "missing (or give Positions)");
  if (count) layout.count = reader.Integer(*count, Member(path, "Count"), 0, MAX_PATTERN_COUNT);
  if (positions) {
    layout.positions = ReadSpots(reader, *positions, Member(path, "Positions"), width, length);
    // Set for an empty array too, which lets a reader of the layout tell "listed, but none" from a
    // layout given by count.
    layout.listed = true;
  }
  return layout;
}

// `width` is the track's, shared by all platforms. `index` is the platform's place in the file,
// handed on to ReadItems as the default seed.
LevelPlatform ReadPlatform(const LevelReader& reader, const json& value, const std::string& path, float width,
                           int index) {
  LevelPlatform platform;
  const json& object =
      reader.Object(value, path, {"Length", "Shape", "Items", "Coins", "Keys", "Barricades"});
  platform.length = reader.Number(reader.Require(object, path, "Length"), Member(path, "Length"),
                                  MIN_PLATFORM_LENGTH, MAX_PLATFORM_LENGTH);
  if (const json* shape = reader.Find(object, "Shape")) {
    platform.shape =
        static_cast<PlatformShape>(reader.Choice(*shape, Member(path, "Shape"), SHAPE_NAMES, "shape"));
  }
  // Barricades first: a long row of broken walls shortens the stretch the items may use.
  const std::string barricadesPath = Member(path, "Barricades");
  const json& barricades = reader.Object(reader.Require(object, path, "Barricades"), barricadesPath,
                                         {"Red", "Blue", "Green", "Purple"});
  for (std::size_t c = 0; c < RUNNER_COLORS; ++c) {
    const std::string colorPath = Member(barricadesPath, RUNNER_COLOR_NAMES[c]);
    const json& entry = reader.Require(barricades, barricadesPath, RUNNER_COLOR_NAMES[c]);
    PlatformBarricade& barricade = platform.barricades[c];
    // An entry is either the kind's name or an object with Kind and perhaps Walls. `kind` points
    // at whichever value holds the name, and `kindPath` follows it, so the one Choice below serves
    // both forms and its message names the right member, such as
    // "Platforms[0].Barricades.Red.Kind".
    const json* kind = &entry;
    std::string kindPath = colorPath;
    if (entry.is_object()) {
      reader.Object(entry, colorPath, {"Kind", "Walls"});
      kind = &reader.Require(entry, colorPath, "Kind");
      kindPath = Member(colorPath, "Kind");
    }
    barricade.kind = static_cast<CoreLogic::BarricadeType>(
        reader.Choice(*kind, kindPath, CoreLogic::BARRICADE_TYPE_NAMES, "barricade kind"));
    // The bare-name form has no place for Walls, so the pointer stays null and `walls` keeps its
    // default, as it does when an object leaves the member out.
    if (const json* walls = entry.is_object() ? reader.Find(entry, "Walls") : nullptr) {
      if (barricade.kind != CoreLogic::BarricadeType::BrokenWall) {
        reader.Fail(Member(colorPath, "Walls"), "only a BrokenWall has walls");
      }
      barricade.walls =
          reader.Integer(*walls, Member(colorPath, "Walls"), MIN_BROKEN_WALLS, MAX_BROKEN_WALLS);
    }
  }
  // The stretch that items, coins and keys may use. ExtraBrokenWalls looks at the whole platform,
  // so all four barricades must be filled in before this line; computed earlier, it would miss the
  // walls still unread.
  const float reach = platform.length - BARRICADE_STRETCH -
                      BROKEN_WALL_SPACING * static_cast<float>(ExtraBrokenWalls(platform));

  const std::string itemsPath = Member(path, "Items");
  const json& items =
      reader.Object(reader.Require(object, path, "Items"), itemsPath, {"Red", "Blue", "Green", "Purple"});
  for (std::size_t c = 0; c < RUNNER_COLORS; ++c) {
    // `reach` stands in for the platform's length, so a listed position beyond it is refused even
    // though it still lies on the platform.
    platform.items[c] = ReadItems(reader, reader.Require(items, itemsPath, RUNNER_COLOR_NAMES[c]),
                                  Member(itemsPath, RUNNER_COLOR_NAMES[c]), width, reach, index);
  }
  if (const json* coins = reader.Find(object, "Coins")) {
    const std::string coinsPath = Member(path, "Coins");
    // ReadPickups would take a bare number as a count, but Coins must be an object, and the search
    // for Worth below relies on that.
    if (coins->is_number())
      reader.Fail(coinsPath, "expected an object, found " + Engine::DescribeJson(*coins));
    platform.coins = ReadPickups(reader, *coins, coinsPath, width, reach, {"Count", "Positions", "Worth"});
    if (const json* worth = reader.Find(*coins, "Worth")) {
      platform.coinWorth = reader.Integer(*worth, Member(coinsPath, "Worth"), 1, 1000);
    }
  }
  if (const json* keys = reader.Find(object, "Keys")) {
    platform.keys = ReadPickups(reader, *keys, Member(path, "Keys"), width, reach, {"Count", "Positions"});
  }
  return platform;
}

std::array<float, RUNNER_COLORS> ReadLanes(const LevelReader& reader, const json& value, float width) {
  const json& object = reader.Object(value, "Lanes", {"Red", "Blue", "Green", "Purple"});
  std::array<float, RUNNER_COLORS> lanes{};
  // A lane must stay RUNNER_CLEARANCE inside both edges of the track, the same distance that two
  // lanes must keep from each other.
  const float half = width * 0.5f - RUNNER_CLEARANCE;
  for (std::size_t c = 0; c < RUNNER_COLORS; ++c) {
    const std::string path = Member("Lanes", RUNNER_COLOR_NAMES[c]);
    lanes[c] = reader.Number(reader.Require(object, "Lanes", RUNNER_COLOR_NAMES[c]), path, -half, half);
    // Comparing with the earlier colours only tests each pair once. The later colour gets the
    // blame: Blue too close to Red is reported at "Lanes.Blue".
    for (std::size_t other = 0; other < c; ++other) {
      if (std::abs(lanes[c] - lanes[other]) < RUNNER_CLEARANCE) {
        reader.Fail(path, "lies within " + Format(RUNNER_CLEARANCE) + " m of the " +
                              std::string(RUNNER_COLOR_NAMES[other]) + " lane");
      }
    }
  }
  // Each barricade closes its lane's share of the platform's end; one squeezed narrower than a
  // barricade would leave the runners a way past.
  const std::array<LaneShare, RUNNER_COLORS> shares = LaneShares(lanes, width);
  // A second loop is needed because the shares are worked out from all four lanes together, so
  // none can be judged until the last lane is read.
  for (std::size_t c = 0; c < RUNNER_COLORS; ++c) {
    if (shares[c].Width() < MIN_LANE_SHARE) {
      reader.Fail(Member("Lanes", RUNNER_COLOR_NAMES[c]),
                  "leaves its barricade " + Format(shares[c].Width()) + " m of the platform's end, " +
                      Format(MIN_LANE_SHARE) + " m are needed to close it");
    }
  }
  return lanes;
}

// Uses the width, lanes and platforms already stored in `level`, so it must run after they are
// read.
std::optional<LevelElevator> ReadElevator(const LevelReader& reader, const json& value,
                                          const LevelFile& level) {
  const json& object = reader.Object(value, "Elevator", {"Platform", "Side", "Item"});
  // Cannot be negative, because ParseLevelFile demands at least one platform.
  const int last = static_cast<int>(level.platforms.size()) - 1;
  LevelElevator elevator;
  elevator.platform =
      reader.Integer(reader.Require(object, "Elevator", "Platform"), "Elevator.Platform", 0, last);
  elevator.side = static_cast<LevelSide>(
      reader.Choice(reader.Require(object, "Elevator", "Side"), "Elevator.Side", SIDE_NAMES, "side"));
  const float padX = ElevatorPadX(level, elevator.side);
  // Only a gap under the clearance of 1 fails: with the pad at x = 3, a lane at 2.5 is refused and
  // one at 2 is accepted. The pad's place follows from the side, so the message points at Side.
  for (std::size_t c = 0; c < RUNNER_COLORS; ++c) {
    if (std::abs(level.lanes[c] - padX) < ELEVATOR_LANE_CLEARANCE) {
      reader.Fail("Elevator.Side",
                  "the lift's pad would stand in the " + std::string(RUNNER_COLOR_NAMES[c]) + " lane");
    }
  }
  const json& item =
      reader.Object(reader.Require(object, "Elevator", "Item"), "Elevator.Item", {"Platform", "Position"});
  // The item has a platform index of its own and need not lie on the platform where the lift
  // stands.
  elevator.itemPlatform =
      reader.Integer(reader.Require(item, "Elevator.Item", "Platform"), "Elevator.Item.Platform", 0, last);
  const LevelPlatform& on = level.platforms[static_cast<std::size_t>(elevator.itemPlatform)];
  elevator.itemPosition = reader.Spot(reader.Require(item, "Elevator.Item", "Position"),
                                      "Elevator.Item.Position", level.width, on.length - BARRICADE_STRETCH);
  return elevator;
}

LevelSlide ReadSlide(const LevelReader& reader, const json& value, const std::string& path,
                     const LevelFile& level) {
  const json& object = reader.Object(value, path, {"Platform", "Lane", "Length"});
  LevelSlide slide;
  slide.platform = reader.Integer(reader.Require(object, path, "Platform"), Member(path, "Platform"), 0,
                                  static_cast<int>(level.platforms.size()) - 1);
  const std::string lanePath = Member(path, "Lane");
  const json& lane = reader.Require(object, path, "Lane");
  const std::string laneName = reader.String(lane, lanePath);
  UnitColor color = UnitColor::Common;
  // Parsing alone is not enough: Common is a UnitColor too, but it has no lane, so it is refused
  // along with unknown names.
  if (!CoreLogic::TryParse(laneName, color) || color == UnitColor::Common) {
    reader.Fail(lanePath, Engine::DescribeJson(lane) + " is no runner's lane: no barricade ends it");
  }
  slide.lane = color;
  // The ramp starts past the platform's holder and ends at the lane's barricade.
  const float room = BarricadeFront(level, slide.platform) - HolderStretch(slide.platform).to;
  // The upper limit is the smaller of MAX_SLIDE_LENGTH and the room. A room of 12 allows 3 to 12;
  // a room of 2 puts the upper limit below the lower one, so no length passes and the slide cannot
  // stand on that platform.
  slide.length = reader.Number(reader.Require(object, path, "Length"), Member(path, "Length"),
                               MIN_SLIDE_LENGTH, std::min(MAX_SLIDE_LENGTH, room));
  return slide;
}

LevelFinish ReadFinish(const LevelReader& reader, const json& value) {
  const json& object = reader.Object(value, "Finish", {"Kind", "Blocks", "Items"});
  LevelFinish finish;
  const bool throne =
      reader.Choice(reader.Require(object, "Finish", "Kind"), "Finish.Kind", FINISH_NAMES, "finish") == 1;
  if (const json* items = reader.Find(object, "Items")) {
    finish.items = reader.Integer(*items, "Finish.Items", 0, MAX_FINISH_ITEMS);
  }
  const json* blocks = reader.Find(object, "Blocks");
  // A throne returns here with no blocks, so the checks on rising weights and on reach below
  // concern the kick finish alone. Items may be given for either kind.
  if (throne) {
    if (blocks) reader.Fail("Finish.Blocks", "a throne finish has no kick blocks");
    return finish;
  }
  if (!blocks) reader.Fail("Finish.Blocks", "missing");
  // At least one block is required, which is what makes the later call to back() valid.
  const json& array = reader.Array(*blocks, "Finish.Blocks", 1, MAX_KICK_BLOCKS);
  for (std::size_t i = 0; i < array.size(); ++i) {
    const std::string path = Index("Finish.Blocks", i);
    const json& pair = reader.Array(array[i], path, 2, 2);
    KickBlockLayout block;
    block.specialWeight = reader.Number(pair[0], Index(path, 0), 0.0, MAX_KICK_WEIGHT);
    block.multiplier = reader.Integer(pair[1], Index(path, 1), 1, MAX_MULTIPLIER);
    // Weights must rise strictly, while multipliers may repeat: [2, 1], [4, 1], [6, 3] passes both
    // checks. [2, 1], [2, 2] fails at "Finish.Blocks[1][0]".
    if (!finish.blocks.empty()) {
      if (block.specialWeight <= finish.blocks.back().specialWeight) {
        reader.Fail(Index(path, 0), Format(block.specialWeight) + " does not rise above the block before it");
      }
      if (block.multiplier < finish.blocks.back().multiplier) {
        reader.Fail(Index(path, 1), std::to_string(block.multiplier) + " is below the block before it");
      }
    }
    finish.blocks.push_back(block);
  }
  // A victory run that beats every block would run off the end of the track.
  const float reachable = ReachableSpecialWeight(static_cast<float>(finish.items) * FINISH_ITEM_WEIGHT);
  // Weights rise, so the last block is the heaviest and the only one that needs testing. Equality
  // fails as well, because a run that just matches the block would beat it.
  if (finish.blocks.back().specialWeight <= reachable) {
    reader.Fail(Index(Index("Finish.Blocks", array.size() - 1), 0),
                "the last block must be beyond reach: " + Format(finish.blocks.back().specialWeight) +
                    " is not above " + Format(reachable));
  }
  return finish;
}

// Listed spots must lie where the builder can put them: off the posts and pinching blocks.
void CheckSpotsClear(const LevelReader& reader, const LevelFile& level) {
  for (std::size_t p = 0; p < level.platforms.size(); ++p) {
    const std::vector<ShapeBlock> blocks = ShapeBlocks(level, static_cast<int>(p));
    // Without blocks there is nothing a spot could lie on. A shape other than Straight that yields
    // none has already been refused by ParseLevelFile.
    if (blocks.empty()) continue;
    const LevelPlatform& platform = level.platforms[p];
    const std::string path = Index("Platforms", p);
    // `at` is the path of the list, so the message can name the exact entry, such as
    // "Platforms[1].Coins.Positions[0]". Layouts given by pattern or count have no positions, and
    // for them the loop does nothing.
    auto check = [&](const std::vector<LevelSpot>& spots, const std::string& at) {
      for (std::size_t i = 0; i < spots.size(); ++i) {
        for (const ShapeBlock& block : blocks) {
          if (block.Covers(spots[i], 0.4f))
            reader.Fail(Index(at, i), "lies on the platform's " +
                                          std::string(SHAPE_NAMES[static_cast<std::size_t>(platform.shape)]));
        }
      }
    };
    for (std::size_t c = 0; c < RUNNER_COLORS; ++c) {
      check(platform.items[c].positions,
            Member(Member(Member(path, "Items"), RUNNER_COLOR_NAMES[c]), "Positions"));
    }
    check(platform.coins.positions, Member(Member(path, "Coins"), "Positions"));
    check(platform.keys.positions, Member(Member(path, "Keys"), "Positions"));
    // The lift's item is stored with the lift and not with a platform, so it is tested when the
    // loop reaches the platform it lies on.
    if (level.elevator && level.elevator->itemPlatform == static_cast<int>(p)) {
      check({level.elevator->itemPosition}, "Elevator.Item.Position");
    }
  }
}

// Cuts at the last dot only: "a.b.json" gives "a.b", and a name without a dot is returned whole.
std::string StemOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

}  // namespace

std::filesystem::path LevelsFolder() {
  return DataFile("levels");
}

// `sourceName` appears in every message and supplies the default level name. `folder` is where the
// tuning asset named by Config is looked up. Nothing is returned unless every check passes.
LevelFile ParseLevelFile(std::string_view text, std::string_view sourceName,
                         const std::filesystem::path& folder) {
  const LevelReader reader{std::string(sourceName)};
  const json root = CoreLogic::ParseAssetObject(text, sourceName);
  reader.Object(root, "",
                {"Name", "Config", "Icon", "Width", "Lanes", "Platforms", "Elevator", "Slides", "Finish"});

  LevelFile level;
  level.source = std::string(sourceName);
  // The default, replaced below if the file has a Name: "kick_01.json" becomes "kick_01".
  level.name = StemOf(sourceName);
  if (const json* name = reader.Find(root, "Name")) {
    level.name = reader.String(*name, "Name");
    if (level.name.empty()) reader.Fail("Name", "is empty");
  }
  level.icon = reader.String(reader.Require(root, "", "Icon"), "Icon");
  if (std::find(LEVEL_ICONS.begin(), LEVEL_ICONS.end(), level.icon) == LEVEL_ICONS.end()) {
    // `root` is const, and indexing a const json with an absent key is undefined behaviour; the
    // Require above has already made sure that Icon exists.
    reader.Fail("Icon", "unknown icon " + Engine::DescribeJson(root["Icon"]));
  }
  if (const json* width = reader.Find(root, "Width")) {
    level.width = reader.Number(*width, "Width", MIN_TRACK_WIDTH, MAX_TRACK_WIDTH);
  }
  // The defaults depend on the width, so the width must be settled first. A Lanes member replaces
  // all four, since ReadLanes requires every colour.
  level.lanes = DefaultLanes(level.width);
  if (const json* lanes = reader.Find(root, "Lanes")) level.lanes = ReadLanes(reader, *lanes, level.width);

  const json& platforms = reader.Array(reader.Require(root, "", "Platforms"), "Platforms", 1, MAX_PLATFORMS);
  for (std::size_t p = 0; p < platforms.size(); ++p) {
    level.platforms.push_back(
        ReadPlatform(reader, platforms[p], Index("Platforms", p), level.width, static_cast<int>(p)));
  }
  // The lift and the slides refer to platforms by index and measure against their lengths and
  // barricades, so they can only be read once the platform list is complete.
  if (const json* elevator = reader.Find(root, "Elevator"))
    level.elevator = ReadElevator(reader, *elevator, level);
  if (const json* slides = reader.Find(root, "Slides")) {
    const json& array = reader.Array(*slides, "Slides", 0, 2 * MAX_PLATFORMS);
    for (std::size_t i = 0; i < array.size(); ++i) {
      level.slides.push_back(ReadSlide(reader, array[i], Index("Slides", i), level));
    }
  }
  level.finish = ReadFinish(reader, reader.Require(root, "", "Finish"));
  // A shape that yields no blocks would leave the platform looking Straight despite what the file
  // says. CheckSpotsClear passes over such platforms, so the case has to be caught here.
  for (std::size_t p = 0; p < level.platforms.size(); ++p) {
    const PlatformShape shape = level.platforms[p].shape;
    if (shape != PlatformShape::Straight && ShapeBlocks(level, static_cast<int>(p)).empty()) {
      reader.Fail(Member(Index("Platforms", p), "Shape"),
                  "\"" + std::string(SHAPE_NAMES[static_cast<std::size_t>(shape)]) +
                      "\" finds no room beside the lanes of this track");
    }
  }
  CheckSpotsClear(reader, level);

  // The tuning asset last: a level that is wrong in itself says so before its config is read.
  level.configName = FileName(reader, reader.Require(root, "", "Config"), "Config");
  // The asset's own error says nothing of the level that asked for it. Failing again through the
  // reader puts the level's file name and "Config" in front of the original message.
  try {
    level.config = std::make_shared<CoreLogic::LevelConfig>(
        CoreLogic::LevelConfig::LoadFromFile(folder / level.configName));
  } catch (const AssetLoadError& error) {
    reader.Fail("Config", error.what());
  }
  return level;
}

// Messages carry only the file name, without its folder, and the tuning asset is looked up beside
// the level file.
LevelFile LoadLevelFile(const std::filesystem::path& path) {
  const std::string name = path.filename().generic_string();
  return ParseLevelFile(CoreLogic::ReadAssetFile(path), name, path.parent_path());
}

// Takes 1 to 100 names and keeps their order, including repeats. The files are not opened here, so
// a name without a file shows up only when LoadLevelList reads it.
std::vector<std::string> ParseLevelList(std::string_view text, std::string_view sourceName) {
  const LevelReader reader{std::string(sourceName)};
  const json root = CoreLogic::ParseAssetObject(text, sourceName);
  reader.Object(root, "", {"Levels"});
  const json& levels = reader.Array(reader.Require(root, "", "Levels"), "Levels", 1, 100);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < levels.size(); ++i)
    names.push_back(FileName(reader, levels[i], Index("Levels", i)));
  return names;
}

std::vector<LevelFile> LoadLevelList(const std::filesystem::path& path) {
  const std::vector<std::string> names =
      ParseLevelList(CoreLogic::ReadAssetFile(path), path.filename().generic_string());
  // Levels naming the same tuning asset share one instance of it.
  std::map<std::string, std::shared_ptr<CoreLogic::LevelConfig>> configs;
  std::vector<LevelFile> levels;
  for (const std::string& name : names) {
    // Levels are looked up beside the list file. The first one that fails ends the whole load with
    // its exception, so a partly filled list is never returned.
    LevelFile level = LoadLevelFile(path.parent_path() / name);
    // emplace inserts only when the name is new and otherwise returns the entry already there. If
    // two levels name "easy.json", the second drops the copy it has just loaded and takes the
    // first one's, so a change made through one level's pointer shows in the other. The bare name
    // is enough as a key because all these assets come from one folder.
    auto [known, added] = configs.emplace(level.configName, level.config);
    if (!added) level.config = known->second;
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace Tolvane::Content
