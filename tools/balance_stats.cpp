/*
 * Reduces the raw races to the figures of one row. A single pass over the paired setups and
 * results picks out those of the wanted level and skill, counts them and gathers their values, and
 * the quartiles are worked out from the gathered values at the end. Unfinished races count as runs
 * but add nothing to the timings or the money.
 */
#include "tools/balance_stats.h"

#include <algorithm>
#include <cmath>

namespace Tolvane::Balance {
namespace {

// The value a fraction `p` of the way through the sorted values.
double At(const std::vector<double>& sorted, double p) {
  // Needs at least one value, as the size minus one would wrap round on an empty list. For 10, 20,
  // 30, 40 and a fraction of 0.25 the position is 0.75, which gives 17.5.
  const double position = p * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(position));
  // Held at the last index, so a single value is blended with itself.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double t = position - static_cast<double>(below);
  return sorted[below] + (sorted[above] - sorted[below]) * t;
}

}  // namespace

std::optional<Quartiles> QuartilesOf(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  return Quartiles{At(values, 0.25), At(values, 0.5), At(values, 0.75), values.front(), values.back()};
}

Summary Summarize(int level, float skill, const std::vector<RaceSetup>& setups,
                  const std::vector<RaceResult>& results) {
  Summary summary;
  summary.level = level;
  summary.skill = skill;
  std::vector<double> raceSeconds, passageSeconds, rivalFullPassageSeconds, money;
  // Below any real time, so the first completed race always sets the slowest seed; on a tie the
  // earlier race keeps it.
  double slowest = -1.0;
  for (std::size_t i = 0; i < setups.size() && i < results.size(); ++i) {
    const RaceSetup& setup = setups[i];
    const RaceResult& result = results[i];
    if (setup.level != level || setup.skill != skill) continue;
    ++summary.runs;
    if (result.won) {
      ++summary.wins;
    } else {
      // Unfinished races land here too, since they have no winner.
      summary.lostSeeds.push_back(setup.seed);
    }
    if (!result.completed) {
      ++summary.unfinished;
      continue;
    }
    raceSeconds.push_back(result.raceSeconds);
    money.push_back(result.money);
    // Only the filled part of the array is taken; the zeros after it would drag the quartiles
    // down.
    passageSeconds.insert(passageSeconds.end(), result.passageSeconds.begin(),
                          result.passageSeconds.begin() + static_cast<std::ptrdiff_t>(result.passages));
    rivalFullPassageSeconds.insert(
        rivalFullPassageSeconds.end(), result.rivalFullPassageSeconds.begin(),
        result.rivalFullPassageSeconds.begin() + static_cast<std::ptrdiff_t>(result.rivalFullPassages));
    if (result.raceSeconds > slowest) {
      slowest = result.raceSeconds;
      summary.slowestSeed = setup.seed;
    }
  }
  summary.raceSeconds = QuartilesOf(std::move(raceSeconds));
  summary.passageSeconds = QuartilesOf(std::move(passageSeconds));
  summary.rivalFullPassageSeconds = QuartilesOf(std::move(rivalFullPassageSeconds));
  summary.money = QuartilesOf(std::move(money));
  return summary;
}

}  // namespace Tolvane::Balance
