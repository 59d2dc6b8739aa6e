#pragma once
// A level as its JSON file under content/data/levels/ describes it: the track's width and lanes,
// the platforms with what lies on them and the barricades that close them, the lift and the
// slides, and the finish. Loading checks everything the builder relies on, so a file that loads
// always builds a whole level; every failure is a CoreLogic::AssetLoadError naming the file, the
// object and the member ("level_03.json: Platforms[2].Barricades.Blue: unknown barricade kind
// \"Bik\"").
//
// Inside a platform, x runs across the track (0 on the centre line, negative to the player's
// left) and z along it from the platform's start edge, both in metres.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/finish/finish_pieces.h"
#include "game/core/barricade_type.h"
#include "game/core/level_config.h"
#include "game/core/unit_color.h"

namespace Tolvane::Content {

inline constexpr int RUNNER_COLORS = 4;  // Red, Blue, Green, Purple: one runner each

struct LevelSpot {
  float x = 0.0f;
  float z = 0.0f;
  bool operator==(const LevelSpot&) const = default;
};

// How the items of one colour are laid out on a platform: spots listed in the file, or a pattern.
enum class ItemPattern { Positions, Lane, Zigzag, Scatter, Rows };
struct ItemLayout {
  ItemPattern pattern = ItemPattern::Positions;
  int count = 0;                     // patterns only
  int seed = 0;                      // Scatter only
  std::vector<LevelSpot> positions;  // Positions only
};

// Coins and keys: a count spread by the builder, or spots listed in the file.
struct PickupLayout {
  int count = 0;
  std::vector<LevelSpot> positions;
  bool listed = false;  // true: `positions` holds them
};

enum class PlatformShape { Straight, Pillars, Narrows };

struct PlatformBarricade {
  CoreLogic::BarricadeType kind = CoreLogic::BarricadeType::Bike;
  int walls = 3;  // BrokenWall only: how many walls the row punches through
};

struct LevelPlatform {
  float length = 36.0f;
  PlatformShape shape = PlatformShape::Straight;
  std::array<ItemLayout, RUNNER_COLORS> items;  // indexed by UnitColor
  PickupLayout coins;
  int coinWorth = 10;
  PickupLayout keys;
  std::array<PlatformBarricade, RUNNER_COLORS> barricades;  // indexed by UnitColor
};

enum class LevelSide { Left, Right };

// A lift beside one platform's barricades that carries a runner past all of them, and the token
// elsewhere on the track that fills a runner's weight.
struct LevelElevator {
  int platform = 0;
  LevelSide side = LevelSide::Left;
  int itemPlatform = 0;
  LevelSpot itemPosition;
};

// A snow ramp in one colour's lane, ending in the trigger of that lane's barricade.
struct LevelSlide {
  int platform = 0;
  CoreLogic::UnitColor lane = CoreLogic::UnitColor::Red;
  float length = 9.0f;
};

struct LevelFinish {
  std::vector<KickBlockLayout> blocks;  // empty: a throne ends the victory run
  int items = 4;                        // finish items on the victory strip
};

struct LevelFile {
  std::string source;  // the file's name, for messages
  std::string name;    // the template's name
  std::string configName;
  std::shared_ptr<CoreLogic::LevelConfig> config;
  std::string icon;
  float width = 10.0f;
  std::array<float, RUNNER_COLORS> lanes{};  // each runner's lane x, indexed by UnitColor
  std::vector<LevelPlatform> platforms;
  std::optional<LevelElevator> elevator;
  std::vector<LevelSlide> slides;
  LevelFinish finish;
};

// Limits a level file is held to.
inline constexpr float MIN_TRACK_WIDTH = 8.0f;
inline constexpr float MAX_TRACK_WIDTH = 14.0f;
inline constexpr int MAX_PLATFORMS = 8;
inline constexpr float MIN_PLATFORM_LENGTH = 24.0f;
inline constexpr float MAX_PLATFORM_LENGTH = 60.0f;
inline constexpr int MAX_PATTERN_COUNT = 40;
inline constexpr int MIN_BROKEN_WALLS = 2;
inline constexpr int MAX_BROKEN_WALLS = 5;
// The icons a level may name: pictures of the interface's sprite library.
inline constexpr std::array<std::string_view, 8> LEVEL_ICONS{"icon_star", "icon_heart",   "icon_coin",
                                                             "icon_key",  "icon_gift",    "icon_gear",
                                                             "icon_home", "icon_question"};

// The track's layout, shared by the checks and the builder. Platforms follow each other from
// TRACK_START; each ends in a stretch of barricades, which a row of more than three broken walls
// lengthens. The first holder is where the runners start.
inline constexpr float TRACK_START = -5.0f;
inline constexpr float BARRICADE_STRETCH = 7.0f;
inline constexpr float BROKEN_WALL_SPACING = 2.2f;
inline constexpr float START_Z = 5.0f;           // the runners' feet, on the first platform
inline constexpr float RUNNER_CLEARANCE = 1.0f;  // lanes at least this far apart and from the sides
inline constexpr float SIDE_MARGIN = 0.6f;       // patterns and the lift's pad keep this far from the sides

// The checks are in level_file.cpp and the layout in level_layout.cpp.

float PlatformStart(const LevelFile& level, int platform);  // world z of its start edge
float TrackEnd(const LevelFile& level);                     // world z where the finish begins
// Where the first barricade of the platform stands, from the platform's start edge.
float BarricadeFront(const LevelFile& level, int platform);
// How many walls the platform's longest row of broken walls has beyond three (each lengthens it).
int ExtraBrokenWalls(const LevelPlatform& platform);
// The holder's trigger along the platform, from its start edge: [from, to].
struct Stretch {
  float from = 0.0f;
  float to = 0.0f;
};
Stretch HolderStretch(int platform);
// Where patterns lay items, coins and keys: past the holder, short of the barricades.
Stretch FreeStretch(const LevelFile& level, int platform);

// How the end of every platform is closed, from wall to wall: the width is shared out between the
// lanes, halfway between neighbours and out to the walls at the sides. Each lane's share is closed
// by a gate that lets only the runner of that colour through, just short of its barricade, and by
// the barricade itself, whose trigger and back span the share; walls between the shares run on
// from the gates to the next platform, so a runner past its gate can only go on over its barricade.
inline constexpr float GATE_SETBACK = 0.7f;  // the gates stand this far short of the barricades
inline constexpr float MIN_LANE_SHARE = 1.6f;  // the narrowest share a barricade closes
struct LaneShare {
  float left = 0.0f;  // x of its edges
  float right = 0.0f;
  float Width() const { return right - left; }
};
std::array<LaneShare, RUNNER_COLORS> LaneShares(const LevelFile& level);
std::array<LaneShare, RUNNER_COLORS> LaneShares(const std::array<float, RUNNER_COLORS>& lanes, float width);

// Across the track, the middle of the lift's pad on `side`.
float ElevatorPadX(const LevelFile& level, LevelSide side);

// A static box of a platform's shape, standing on its floor; x and z at its centre.
struct ShapeBlock {
  LevelSpot centre;
  float sizeX = 0.0f;
  float sizeZ = 0.0f;
  bool Covers(LevelSpot spot, float margin) const;
};
std::vector<ShapeBlock> ShapeBlocks(const LevelFile& level, int platform);

// Where the builder puts what a platform holds.
std::vector<LevelSpot> ItemSpots(const LevelFile& level, int platform, CoreLogic::UnitColor color);
std::vector<LevelSpot> CoinSpots(const LevelFile& level, int platform);
std::vector<LevelSpot> KeySpots(const LevelFile& level, int platform);

// The lanes of a track of `width` when the file names none: the 10 m track's, scaled.
std::array<float, RUNNER_COLORS> DefaultLanes(float width);

// The folder the game's level files and their tuning assets live in.
std::filesystem::path LevelsFolder();

// `text` is the file's content, `sourceName` its name in messages; the Config it names is read
// from `folder`.
LevelFile ParseLevelFile(std::string_view text, std::string_view sourceName,
                         const std::filesystem::path& folder = LevelsFolder());
LevelFile LoadLevelFile(const std::filesystem::path& path);

// The play order: the file names levels.json lists, each a plain name in the same folder.
std::vector<std::string> ParseLevelList(std::string_view text, std::string_view sourceName);
// Every level levels.json at `path` lists, loaded and checked, in play order.
std::vector<LevelFile> LoadLevelList(const std::filesystem::path& path);

}  // namespace Tolvane::Content
