#pragma once
// The figures of one row of the balance report, from the races of one level at one skill.
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/balance_race.h"

namespace Tolvane::Balance {

struct Quartiles {
  double q1 = 0.0;
  double median = 0.0;
  double q3 = 0.0;
  double min = 0.0;
  double max = 0.0;
};

// Quartiles by linear interpolation between the sorted values (the median of two values is their
// mean); none for no values.
std::optional<Quartiles> QuartilesOf(std::vector<double> values);

struct Summary {
  int level = 1;
  float skill = 0.5f;
  int runs = 0;
  int wins = 0;
  int unfinished = 0;                       // races still going when the time allowed ran out
  std::optional<Quartiles> raceSeconds;     // over the completed races
  std::optional<Quartiles> passageSeconds;  // over every passage of the player in them
  // Over every passage of a rival that stepped on at full weight, in them.
  std::optional<Quartiles> rivalFullPassageSeconds;
  std::optional<Quartiles> money;           // over the completed races
  std::uint64_t slowestSeed = 0;            // the completed race that took longest
  std::vector<std::uint64_t> lostSeeds;     // the races the player did not win

  double WinRate() const { return runs ? static_cast<double>(wins) / runs : 0.0; }
};

// `setups` and `results` go together, index by index; only those of `level` at `skill` count.
Summary Summarize(int level, float skill, const std::vector<RaceSetup>& setups,
                  const std::vector<RaceResult>& results);

}  // namespace Tolvane::Balance
