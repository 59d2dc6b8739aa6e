/*
 * Turns the summary rows into Markdown text, without touching files or playing races. The report
 * opens with how it was made and the targets, then gives a table of figures with one line per row,
 * and ends with a second table of seeds to replay. Small helpers format the cells and put a dash
 * where nothing was measured. The last cell of a figures line comes from the target check, which
 * stays blank for rows at a skill other than the reference one.
 */
#include "tools/balance_report.h"

#include <cmath>
#include <cstdio>

namespace Tolvane::Balance {
namespace {

// How many seeds of a row are written out before the rest are only counted.
constexpr std::size_t LISTED_SEEDS = 10;

// The precision comes in as the argument for the star in the format. Output is cut at the buffer's
// 47 characters, so even a huge value cannot overrun it.
std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Skill(float skill) { return Fixed(skill, 2); }

// "52.1 (50.3–55.0)", or a dash when nothing was measured.
std::string Spread(const std::optional<Quartiles>& q, int decimals) {
  if (!q) return "–";
  return Fixed(q->median, decimals) + " (" + Fixed(q->q1, decimals) + "–" + Fixed(q->q3, decimals) + ")";
}

// The percentage is rounded before it is formatted, halves going up: 1 win in 8 is 12.5 and shows
// as "1/8 (13 %)". Unfinished races stay in the run count and are mentioned when there are some.
std::string Wins(const Summary& row) {
  std::string text = std::to_string(row.wins) + "/" + std::to_string(row.runs) + " (" +
                     Fixed(std::round(row.WinRate() * 100.0), 0) + " %)";
  if (row.unfinished) text += ", " + std::to_string(row.unfinished) + " unfinished";
  return text;
}

// With 12 seeds, ten are written out and " and 2 more" follows; no seeds at all give a dash.
std::string Seeds(const std::vector<std::uint64_t>& seeds) {
  std::string text;
  for (std::size_t i = 0; i < seeds.size() && i < LISTED_SEEDS; ++i) {
    if (i) text += ", ";
    text += std::to_string(seeds[i]);
  }
  if (seeds.size() > LISTED_SEEDS) text += " and " + std::to_string(seeds.size() - LISTED_SEEDS) + " more";
  return text.empty() ? "–" : text;
}

// Seconds are judged as the table shows them, to a tenth: 1.96 s is shown, and passes, as 2.0.
double Tenths(double seconds) { return std::round(seconds * 10.0) / 10.0; }

// The separator goes in only when a miss is already there, so an empty string keeps meaning that
// nothing was missed.
void AppendMiss(std::string& misses, const std::string& miss) {
  if (!misses.empty()) misses += "; ";
  misses += miss;
}

}  // namespace

std::string TargetMisses(const Summary& row, const Targets& targets) {
  // An exact float comparison: the row's skill must be the very same float as the reference, so a
  // skill merely close to it goes unchecked.
  if (row.skill != targets.referenceSkill) return "";
  std::string misses;
  if (row.raceSeconds) {
    // A median of 70.04 becomes 70.0 and meets a limit of 70, while 70.06 becomes 70.1 and is
    // reported as "race 70.1 s > 70".
    const double median = Tenths(row.raceSeconds->median);
    if (median > targets.raceMax)
      AppendMiss(misses, "race " + Fixed(median, 1) + " s > " + Fixed(targets.raceMax, 0));
    if (median < targets.raceMin)
      AppendMiss(misses, "race " + Fixed(median, 1) + " s < " + Fixed(targets.raceMin, 0));
  } else {
    // Having no completed race is itself a miss, whereas missing passage figures further down are
    // passed over in silence.
    AppendMiss(misses, "no race completed");
  }
  // The quartiles are tested rather than the extremes, so a few odd passages do not count against
  // the row. Both ends are tested separately: quartiles of 1.5 and 6.5 against 2 to 6 report two
  // misses.
  if (row.passageSeconds) {
    const Quartiles& q = *row.passageSeconds;
    if (Tenths(q.q3) > targets.passageMax)
      AppendMiss(misses,
                 "passages " + Fixed(q.q3, 1) + " s > " + Fixed(targets.passageMax, 0) + " (upper quartile)");
    if (Tenths(q.q1) < targets.passageMin)
      AppendMiss(misses,
                 "passages " + Fixed(q.q1, 1) + " s < " + Fixed(targets.passageMin, 0) + " (lower quartile)");
  }
  // Rivals are held to the extremes instead, so a single passage outside the range is enough for a
  // miss.
  if (row.rivalFullPassageSeconds) {
    const Quartiles& q = *row.rivalFullPassageSeconds;
    if (Tenths(q.max) > targets.passageMax)
      AppendMiss(misses, "rivals at full weight up to " + Fixed(q.max, 1) + " s > " + Fixed(targets.passageMax, 0));
    if (Tenths(q.min) < targets.passageMin)
      AppendMiss(misses, "rivals at full weight from " + Fixed(q.min, 1) + " s < " + Fixed(targets.passageMin, 0));
  }
  return misses;
}

std::string BalanceMarkdown(const std::vector<Summary>& rows, const ReportInfo& info) {
  const Targets& t = info.targets;
  std::string md = "# Balance\n\n";
  md += std::to_string(info.runs) + " headless races per level and skill, the autopilot playing the player. ";
  // The range includes both ends, hence the minus one: seed 1 with 50 runs reads "1 to 50".
  md += "The races of every level and skill use the seeds " + std::to_string(info.seed) + " to " +
        std::to_string(info.seed + static_cast<std::uint64_t>(info.runs) - 1) + ".";
  if (!info.command.empty()) md += " Made with `" + info.command + "`.";
  md += "\n\n";
  md +=
      "Race time runs from START until the first runner crosses the finish line; a passage runs from the "
      "player stepping onto a platform's barricade to its arrival on the next platform, retries included. "
      "Money is what the race earned before the result screen's multiplier. Times are in seconds: the median "
      "with the quartiles in brackets. The targets, checked at skill " +
      Skill(t.referenceSkill) + " (the reference player): a race of " + Fixed(t.raceMin, 0) + "–" +
      Fixed(t.raceMax, 0) + " s and passages of " + Fixed(t.passageMin, 0) + "–" + Fixed(t.passageMax, 0) +
      " s (the middle half of them), and every passage of a rival that stepped on at full weight within the "
      "same " + Fixed(t.passageMin, 0) + "–" + Fixed(t.passageMax, 0) + " s (its column gives the quickest and the slowest).\n\n";
  // The header, the alignment line and the cells put together in the loop must keep the same nine
  // columns in the same order.
  md += "| level | skill | player wins | race s | passage s | longest passage s | rivals at full weight s | money | off target |\n";
  md += "|---:|---:|---|---|---|---:|---|---|---|\n";
  for (const Summary& row : rows) {
    md += "| " + std::to_string(row.level) + " | " + Skill(row.skill) + " | " + Wins(row) + " | " +
          Spread(row.raceSeconds, 1) + " | " + Spread(row.passageSeconds, 1) + " | " +
          (row.passageSeconds ? Fixed(row.passageSeconds->max, 1) : std::string("–")) + " | " +
          (row.rivalFullPassageSeconds ? Fixed(row.rivalFullPassageSeconds->min, 1) + "–" +
                                             Fixed(row.rivalFullPassageSeconds->max, 1)
                                       : std::string("–")) +
          " | " + Spread(row.money, 0) + " | " + TargetMisses(row, t) + " |\n";
  }
  md += "\n## Replaying a race\n\n";
  md +=
      "A level, a skill and a seed play the same race again: in-process with "
      "`Tolvane::Balance::RunBalanceRace({level, skill, seed})` (tools/balance_race.h), and from the command "
      "line as `tolvane --headless --prefs /tmp/race.json --level N --autopilot S --seed X --races 1`, which "
      "starts the same way (add `--record FILE` to keep it for `tolvane --replay FILE`; the prefs file must "
      "not exist yet, so the race starts from a new game). The races worth a look:\n\n";
  md += "| level | skill | slowest race | races the player lost |\n";
  md += "|---:|---:|---:|---|\n";
  for (const Summary& row : rows) {
    // The slowest seed is shown only when a race completed. Its default of 0 could also be a real
    // seed, so the presence of race times decides, not the seed's value.
    md += "| " + std::to_string(row.level) + " | " + Skill(row.skill) + " | " +
          (row.raceSeconds ? std::to_string(row.slowestSeed) : std::string("–")) + " | " +
          Seeds(row.lostSeeds) + " |\n";
  }
  return md;
}

}  // namespace Tolvane::Balance
