/*
 * Turns levelgen's arguments into a LevelgenCommand in one pass from left to right.
 * ParseCommandLine picks the option and hands its value to a small parser, which returns a
 * finished value or throws UsageError, so a caller never gets a half-filled command. Repeating an
 * option replaces its earlier value, except for --slide, which adds to a list. Only what can be
 * judged from the arguments alone is checked here; whether a platform number exists in the level
 * is left to the generator.
 */
#include "tools/level_choices.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "tools/split_text.h"

namespace Tolvane::LevelGenerator {
namespace {

using Core::BarricadeType;

// The names view string literals, so the table owns no text. Two names may share one kind, which
// is how an alias works.
struct SlotName {
  std::string_view name;
  std::optional<BarricadeType> kind;  // none: Blank
};
// The authoring slots, then the two kinds whose names differ from their slot's.
constexpr SlotName SLOT_NAMES[] = {
    {"PushableWall", BarricadeType::Wall}, {"PunchWalls", BarricadeType::BrokenWall},
    {"Bike", BarricadeType::Bike},         {"Mountain", BarricadeType::Mountain},
    {"Pool", BarricadeType::Pool},         {"Carrot", BarricadeType::Carrot},
    {"Sizif", BarricadeType::Sizif},       {"Blank", std::nullopt},
    {"Wall", BarricadeType::Wall},         {"BrokenWall", BarricadeType::BrokenWall},
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Matches the whole name, case included. The reference points into the constant table and stays
// valid after the call.
const SlotName& FindSlot(std::string_view name) {
  for (const SlotName& slot : SLOT_NAMES) {
    if (slot.name == name) return slot;
  }
  throw UsageError("--platforms: unknown slot " + Quoted(name) +
                   " (slots: PushableWall, PunchWalls, Bike, Mountain, Pool, Carrot, Sizif, Blank)");
}

using Tools::Split;

// One name fills all four lanes, so "Pool" gives every runner a pool. Four names go by position:
// "Bike/Pool/Wall/Carrot" gives Red the Bike and Purple the Carrot. Two or three names are refused
// rather than padded.
PlatformSlot ParseSlot(std::string_view token) {
  const std::vector<std::string_view> names = Split(token, '/');
  if (names.size() == 1) {
    const SlotName& slot = FindSlot(names[0]);
    PlatformSlot result;
    // A blank slot leaves kinds at its default values, which mean nothing then; readers must test
    // blank first, as MergeBlankSlots does.
    result.blank = !slot.kind;
    if (slot.kind) result.kinds.fill(*slot.kind);
    return result;
  }
  if (names.size() != RUNNERS) {
    throw UsageError("--platforms: " + Quoted(token) + " names " + std::to_string(names.size()) +
                     " kinds; give one, or four for Red/Blue/Green/Purple");
  }
  PlatformSlot result;
  for (std::size_t runner = 0; runner < RUNNERS; ++runner) {
    const SlotName& slot = FindSlot(names[runner]);
    // A blank lane would leave one runner without a barricade to pass.
    if (!slot.kind)
      throw UsageError("--platforms: " + Quoted(token) + ": Blank stands only for a whole platform");
    result.kinds[runner] = *slot.kind;
  }
  return result;
}

// Both limits are inclusive. The option name is used only for the messages.
long long ParseWhole(std::string_view option, std::string_view text, long long min, long long max) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "12x" yields 12 with end on the x;
  // comparing end with the end of the text is what rejects it. A number too big for long long
  // still has all its digits consumed, so it passes this test and gets the range message below.
  if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
    throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a whole number");
  }
  // On overflow from_chars leaves value at 0, which would pass a range such as 0..40, so the error
  // code has to be tested as well.
  if (error == std::errc::result_out_of_range || value < min || value > max) {
    throw UsageError(std::string(option) + ": " + std::string(text) + " is outside " + std::to_string(min) +
                     ".." + std::to_string(max));
  }
  return value;
}

// The cast loses nothing, because ParseWhole has already held the value between two int limits.
int ParseInt(std::string_view option, std::string_view text, int min, int max) {
  return static_cast<int>(ParseWhole(option, text, min, max));
}

// "8" gives every runner 8, while "1,2,3,4" gives Red 1 and Purple 4.
std::array<int, RUNNERS> ParseItems(std::string_view text) {
  const std::vector<std::string_view> counts = Split(text, ',');
  std::array<int, RUNNERS> items{};
  if (counts.size() == 1) {
    items.fill(ParseInt("--items", counts[0], 0, 40));
  } else if (counts.size() == RUNNERS) {
    for (std::size_t runner = 0; runner < RUNNERS; ++runner)
      items[runner] = ParseInt("--items", counts[runner], 0, 40);
  } else {
    throw UsageError("--items: give one count, or four for Red,Blue,Green,Purple");
  }
  return items;
}

// Collects the names it has passed while searching, so by the time the search fails the message
// can list every choice in table order. Callers spell out Enum and N because they can't be deduced
// from a braced list.
template <class Enum, std::size_t N>
Enum ParseChoice(std::string_view option, std::string_view text,
                 const std::array<std::pair<std::string_view, Enum>, N>& names) {
  std::string known;
  for (const auto& [name, value] : names) {
    if (name == text) return value;
    known += (known.empty() ? "" : ", ") + std::string(name);
  }
  throw UsageError(std::string(option) + ": unknown choice " + Quoted(text) + " (choices: " + known + ")");
}

// "2:Red" means platform 2, Red's lane. The generator's Slides later checks that the platform
// exists, that this lane ends in a Mountain and that no slide is given twice.
SlideChoice ParseSlide(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    throw UsageError("--slide: " + Quoted(text) + " is not PLATFORM:Colour");
  SlideChoice slide;
  slide.platform = ParseInt("--slide", text.substr(0, colon), 0, 7);
  const std::string_view colour = text.substr(colon + 1);
  // Common is a unit colour but not a runner's lane. Slides uses the lane as an index into the
  // four kinds, so it must not get through.
  if (!Core::TryParse(colour, slide.lane) || slide.lane == Core::UnitColor::Common) {
    throw UsageError("--slide: unknown lane " + Quoted(colour) + " (lanes: Red, Blue, Green, Purple)");
  }
  return slide;
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// A content file name: the level loader looks beside the level, never in another folder.
std::string ParseFileName(std::string_view option, std::string_view text) {
  const bool plain =
      std::all_of(text.begin(), text.end(), [](char c) { return IsNameCharacter(c) || c == '.'; });
  // With no slash or backslash allowed, the name can't lead into another folder, and the ban on a
  // leading dot also refuses a bare ".json".
  if (!plain || text.starts_with('.') || !text.ends_with(".json")) {
    throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a plain .json file name");
  }
  return std::string(text);
}

std::string ParseSpriteName(std::string_view text) {
  // all_of is true for an empty text, so emptiness needs its own test.
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsNameCharacter)) {
    throw UsageError("--icon: " + Quoted(text) + " is not a sprite name");
  }
  return std::string(text);
}

}  // namespace

// Keeps the slots in the order given. The number of platforms and the place of Blank slots are
// checked later, in MergeBlankSlots.
std::vector<PlatformSlot> ParseSlots(std::string_view list) {
  std::vector<PlatformSlot> slots;
  if (list.empty()) throw UsageError("--platforms: no platforms");
  for (std::string_view token : Split(list, ',')) slots.push_back(ParseSlot(token));
  return slots;
}

// The arguments must come without the program's own name, which would be refused as unexpected.
LevelgenCommand ParseCommandLine(const std::vector<std::string_view>& args) {
  LevelgenCommand command;
  bool havePlatforms = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    // Parsing goes on after --help, so a bad option later in the line still throws. Only the
    // checks for missing options are skipped.
    if (option == "--help" || option == "-h") {
      command.help = true;
      continue;
    }
    if (option == "--force") {
      command.force = true;
      continue;
    }
    if (!option.starts_with("--")) throw UsageError("unexpected argument " + Quoted(option));
    if (i + 1 >= args.size()) throw UsageError(std::string(option) + " needs a value");
    // Takes the next argument as the value whatever it looks like, and steps i past it. So
    // "--coins -5" reaches ParseInt and gets the range message.
    const std::string_view value = args[++i];
    LevelChoices& c = command.choices;
    if (option == "--out") {
      if (value.empty()) throw UsageError("--out: empty path");
      command.out = std::filesystem::path(value);
    } else if (option == "--platforms") {
      c.slots = ParseSlots(value);
      havePlatforms = true;
    } else if (option == "--items") {
      c.items = ParseItems(value);
    } else if (option == "--finish") {
      c.finish = ParseChoice<FinishKind, 2>(option, value,
                                            {{{"Kick", FinishKind::Kick}, {"Throne", FinishKind::Throne}}});
    } else if (option == "--seed") {
      // Parsed as a signed number, so the largest seed is the long long maximum, and the cast to
      // unsigned keeps the value.
      c.seed =
          static_cast<std::uint64_t>(ParseWhole(option, value, 0, std::numeric_limits<long long>::max()));
    } else if (option == "--config") {
      c.config = ParseFileName(option, value);
    } else if (option == "--icon") {
      c.icon = ParseSpriteName(value);
    } else if (option == "--shape") {
      c.shape = ParseChoice<ShapeChoice, 4>(option, value,
                                            {{{"Straight", ShapeChoice::Straight},
                                              {"Pillars", ShapeChoice::Pillars},
                                              {"Narrows", ShapeChoice::Narrows},
                                              {"Mixed", ShapeChoice::Mixed}}});
    } else if (option == "--length") {
      c.length = ParseInt(option, value, 24, 60);
    } else if (option == "--coins") {
      // An explicit 0 is not the same as leaving the option out: coins is optional, and the
      // generator falls back to five a platform only when it is unset.
      c.coins = ParseInt(option, value, 0, 200);
    } else if (option == "--keys") {
      c.keys = ParseInt(option, value, 0, 9);
    } else if (option == "--walls") {
      c.walls = ParseInt(option, value, 2, 5);
    } else if (option == "--finish-items") {
      c.finishItems = ParseInt(option, value, 0, 20);
    } else if (option == "--elevator") {
      // Platform 0 is a real choice, so an unset optional, not 0, stands for no lift.
      c.elevator = ParseInt(option, value, 0, 7);
    } else if (option == "--slide") {
      c.slides.push_back(ParseSlide(value));
    } else {
      throw UsageError("unknown option " + Quoted(option));
    }
  }
  // Must come before the checks below, or --help alone would fail for want of --out.
  if (command.help) return command;
  if (command.out.empty()) throw UsageError("--out is missing: say where to write the level");
  if (!havePlatforms) throw UsageError("--platforms is missing: no platforms");
  return command;
}

// The ranges and defaults in this text are written by hand: keep them in step with the limits in
// ParseCommandLine and the initial values in LevelChoices. The raw string prints exactly as laid
// out, and the view stays valid because it points at a literal.
std::string_view LevelgenUsage() {
  return R"(usage: levelgen --out FILE --platforms SLOTS [options]

Writes one level file. The same arguments always write the same file.

  --out FILE          where to write; an existing file is kept unless --force
  --platforms SLOTS   one slot per platform, comma-separated: PushableWall (or Wall),
                      PunchWalls (or BrokenWall), Bike, Mountain, Pool, Carrot, Sizif, or
                      Blank (no barricade: the stretch lengthens the next platform); four
                      kinds joined by '/' give Red/Blue/Green/Purple their own
  --items N|R,B,G,P   grow items per platform for each runner, 0..40 (default 8)
  --finish Kick|Throne  a row of kick blocks (default) or a throne
  --seed N            picks item patterns, shapes and key spots (default 1)
  --config FILE       the tuning asset beside the level (default level_config_default.json)
  --icon NAME         the sprite the failed screen shows (default icon_star)
  --shape S           Straight (default), Pillars, Narrows, or Mixed (picked per platform)
  --length M          metres of a platform, 24..60 (default 36)
  --coins N           coins over the whole level (default 5 a platform)
  --keys N            keys over the whole level, 0..9 (default 1)
  --walls N           walls in a punch-wall sequence, 2..5 (default 3)
  --finish-items N    food on the finish strip, 0..20 (default 4)
  --elevator P        a lift on the left of platform P's barricades (platforms count from 0)
  --slide P:Colour    a mountain slide into that lane's mountain on platform P; repeatable
  --force             overwrite FILE

Exit status: 0 written, 1 the file could not be written, 2 bad arguments.
)";
}

}  // namespace Tolvane::LevelGenerator
