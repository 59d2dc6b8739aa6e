#pragma once
// One race of the balance report, played headless as the game plays it: the game over a save
// record in memory, the level chosen, START tapped, the autopilot on the player, frames of 1/60 s
// until the level is completed. The same level, skill and seed play the same race again, so any
// race in a report can be looked at again in-process with RunBalanceRace.
#include <array>
#include <cstdint>

namespace Tolvane::Balance {

struct RaceSetup {
  int level = 1;  // the game's level number, from 1
  float skill = 0.5f;
  std::uint64_t seed = 1;
};

// What a race left; plain data, so that worker processes can hand it over through shared memory.
struct RaceResult {
  static constexpr std::size_t MAX_PASSAGES = 16;

  bool completed = false;    // the level ended within the time allowed
  bool won = false;          // by the player
  double raceSeconds = 0.0;  // from START until the first runner crossed the finish line
  int money = 0;             // earned in the race, before any multiplier the result screen offers
  // The player's passages over its barricades, in the order they ended.
  std::array<double, MAX_PASSAGES> passageSeconds{};
  std::size_t passages = 0;
  // The rivals' passages that they stepped onto at full weight, in the order they ended.
  static constexpr std::size_t MAX_RIVAL_PASSAGES = 3 * MAX_PASSAGES;
  std::array<double, MAX_RIVAL_PASSAGES> rivalFullPassageSeconds{};
  std::size_t rivalFullPassages = 0;

  bool operator==(const RaceResult&) const = default;
};

// Game time a race may take before it counts as not completed.
inline constexpr double MAX_RACE_SECONDS = 300.0;

// Throws std::runtime_error when the game does not come up as expected (no START button, no
// game controller).
RaceResult RunBalanceRace(const RaceSetup& setup);

}  // namespace Tolvane::Balance
