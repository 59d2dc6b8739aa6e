#pragma once
// What a level author asks the level generator for: one slot per platform in the order the
// authoring slots are named (a kind of barricade for all four runners, one kind per runner, or a
// blank stretch that lengthens the platform after it), how much food each runner finds, the
// finish, and a seed that picks item patterns and shapes. Read from levelgen's command line.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/barricade_type.h"
#include "game/core/unit_color.h"

namespace Tolvane::LevelGenerator {

// A command line or a set of choices that cannot make a level; the message says which option and why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::size_t RUNNERS = 4;  // Red, Blue, Green, Purple: the order of every per-runner list

// One slot of the track: the barricade kind each runner's lane ends with, or a blank stretch.
struct PlatformSlot {
  bool blank = false;
  std::array<Core::BarricadeType, RUNNERS> kinds{};

  bool operator==(const PlatformSlot&) const = default;
};

enum class FinishKind { Kick, Throne };
enum class ShapeChoice { Straight, Pillars, Narrows, Mixed };

struct SlideChoice {
  int platform = 0;  // counted from 0, as in the level file
  Core::UnitColor lane = Core::UnitColor::Red;
};

struct LevelChoices {
  std::vector<PlatformSlot> slots;
  std::array<int, RUNNERS> items{8, 8, 8, 8};  // grow items per platform, per runner
  FinishKind finish = FinishKind::Kick;
  std::uint64_t seed = 1;
  std::string config = "level_config_default.json";
  std::string icon = "icon_star";
  ShapeChoice shape = ShapeChoice::Straight;
  int length = 36;              // metres of a platform; a blank slot adds half of it to the next
  std::optional<int> coins;     // over the whole level; unset: five a platform
  int keys = 1;                 // over the whole level
  int walls = 3;                // walls in every punch-wall sequence
  int finishItems = 4;          // food on the finish strip
  std::optional<int> elevator;  // the platform whose barricades the lift skips
  std::vector<SlideChoice> slides;
};

// A parsed levelgen command line.
struct LevelgenCommand {
  bool help = false;
  bool force = false;  // overwrite an existing file
  std::filesystem::path out;
  LevelChoices choices;
};

// Reads the slot list of --platforms: comma-separated slot names (PushableWall, PunchWalls, Bike,
// Mountain, Pool, Carrot, Sizif, Blank; Wall and BrokenWall stand for the first two), or four of
// them joined by '/' for Red/Blue/Green/Purple. Throws UsageError.
std::vector<PlatformSlot> ParseSlots(std::string_view list);

// Throws UsageError for an unknown option, a missing or malformed value, or no platforms.
LevelgenCommand ParseCommandLine(const std::vector<std::string_view>& args);

// What --help prints.
std::string_view LevelgenUsage();

}  // namespace Tolvane::LevelGenerator
