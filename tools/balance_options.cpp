/*
 * Turns the balance tool's arguments into a BalanceOptions, or throws a UsageError at the first
 * one it cannot accept. ParseBalanceOptions walks the arguments once, pairing an option with the
 * value after it, and hands numbers and lists to the helpers above it. Those helpers all end in
 * ParseNumber, so runs, levels, skills, jobs and seeds share the same checks and wording.
 */
#include "tools/balance_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "tools/split_text.h"

namespace Tolvane::Balance {
namespace {

constexpr int MAX_RUNS = 100000;
constexpr int MAX_JOBS = 256;
constexpr std::uint64_t MAX_SEED = std::numeric_limits<std::uint64_t>::max();

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

using Tools::Split;

// Accepts `text` only if the whole of it is one number within min..max; `what` and `range` are
// just wording for the two messages. std::from_chars takes no leading space or plus sign, and for
// an unsigned type no minus either.
template <class Number>
Number ParseNumber(std::string_view option, std::string_view text, Number min, Number max, const char* what,
                   const std::string& range) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // This comes before the range check, so "12x" is reported as not a number even though 12 was
  // read from it.
  if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size())
    throw UsageError(std::string(option) + ": " + Quoted(text) + " is not " + what);
  // A number too big for the type leaves `value` at zero, so the error code has to be tested too.
  // The negated comparison also turns away a NaN, which from_chars can read for a float and which
  // fails both comparisons.
  if (error == std::errc::result_out_of_range || !(value >= min && value <= max)) {
    throw UsageError(std::string(option) + ": " + std::string(text) + " is outside " + range);
  }
  return value;
}

int ParseWhole(std::string_view option, std::string_view text, int min, int max) {
  return ParseNumber<int>(option, text, min, max, "a whole number",
                          std::to_string(min) + ".." + std::to_string(max));
}

// "1-12", "3", "1,4,7-9": each level once, in the order first named.
std::vector<int> ParseLevels(std::string_view text, int levelCount) {
  std::vector<int> levels;
  for (const std::string_view part : Split(text, ',')) {
    const std::size_t dash = part.find('-');
    // Without a dash, substr(0, npos) is the whole part. A part such as "4-" or "-3" leaves one
    // side empty, which ParseNumber rejects.
    const int first = ParseWhole("--levels", part.substr(0, dash), 1, levelCount);
    const int last =
        dash == std::string_view::npos ? first : ParseWhole("--levels", part.substr(dash + 1), 1, levelCount);
    if (last < first) throw UsageError("--levels: " + Quoted(part) + " runs backwards");
    for (int level = first; level <= last; ++level) {
      // "3,1-4" gives 3, 1, 2, 4. A level kept twice would get two rows, each counting the races
      // of both, since Summarize picks races by level and skill.
      if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    }
  }
  return levels;
}

std::vector<float> ParseSkills(std::string_view text) {
  std::vector<float> skills;
  for (const std::string_view part : Split(text, ',')) {
    const float skill = ParseNumber<float>("--skills", part, 0.0f, 1.0f, "a number", "0..1");
    // Compares the parsed floats, so "0.5,0.50" counts as a repeat. Rows are matched by skill, so
    // a repeat would mix the races of two rows.
    if (std::find(skills.begin(), skills.end(), skill) != skills.end())
      throw UsageError("--skills: " + std::string(part) + " is named twice");
    skills.push_back(skill);
  }
  return skills;
}

}  // namespace

BalanceOptions ParseBalanceOptions(const std::vector<std::string_view>& args, int levelCount,
                                   int defaultJobs) {
  BalanceOptions options;
  // The default may be 0 when the number of cores is unknown; the clamp makes that one worker.
  options.jobs = std::clamp(defaultJobs, 1, MAX_JOBS);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    if (option == "--help" || option == "-h") {
      // Parsing goes on after --help, so a bad argument later in the line still throws.
      options.help = true;
      continue;
    }
    if (!option.starts_with("--")) throw UsageError("unexpected argument " + Quoted(option));
    // Unknown names are turned away before a value is looked for, which lets the last branch below
    // take --seed without testing for it.
    if (option != "--runs" && option != "--levels" && option != "--skills" && option != "--jobs" &&
        option != "--out" && option != "--seed")
      throw UsageError("unknown option " + std::string(option));
    if (i + 1 == args.size()) throw UsageError(std::string(option) + " needs a value");
    // Steps over the value, whatever it looks like: in "--runs --jobs" the text "--jobs" is the
    // value and fails as a number.
    const std::string_view value = args[++i];
    if (option == "--runs") {
      options.runs = ParseWhole(option, value, 1, MAX_RUNS);
    } else if (option == "--levels") {
      options.levels = ParseLevels(value, levelCount);
    } else if (option == "--skills") {
      options.skills = ParseSkills(value);
    } else if (option == "--jobs") {
      options.jobs = ParseWhole(option, value, 1, MAX_JOBS);
    } else if (option == "--out") {
      if (value.empty()) throw UsageError("--out needs a folder");
      options.out = value;
    } else {
      options.seed = ParseNumber<std::uint64_t>(option, value, 0, MAX_SEED, "a whole number",
                                                "0.." + std::to_string(MAX_SEED));
    }
  }
  // No list was given, so the game's levels are filled in here, in order from 1; callers need no
  // special case for an empty list.
  if (options.levels.empty()) {
    for (int level = 1; level <= levelCount; ++level) options.levels.push_back(level);
  }
  return options;
}

std::string_view BalanceUsage() {
  return "usage: balance [options]\n"
         "Plays headless races of the game's levels with the autopilot on the player and writes\n"
         "balance.md (a table per level and skill) and balance.png (a chart of both).\n"
         "  --runs N        races per level and skill (default 50)\n"
         "  --levels LIST   levels by number: 1-12, 3, 1,4,7-9 (default every level)\n"
         "  --skills LIST   autopilot skills from 0 to 1, comma-separated (default 0.2,0.5,0.9)\n"
         "  --jobs J        worker processes (default one per core)\n"
         "  --out DIR       folder for balance.md and balance.png (default .)\n"
         "  --seed BASE     seed of each level and skill's first race; the next ones count up (default 1)\n"
         "  --help          print this\n";
}

}  // namespace Tolvane::Balance
