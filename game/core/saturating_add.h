#pragma once
// Counters the player keeps for ever (the level number, money) stop at the largest int instead of
// wrapping round to a negative value.
#include <limits>

namespace Tolvane::Core {

// value + amount, held to the int range.
constexpr int SaturatingAdd(int value, int amount) {
  constexpr int max = std::numeric_limits<int>::max();
  constexpr int min = std::numeric_limits<int>::min();
  if (amount > 0 && value > max - amount) return max;
  if (amount < 0 && value < min - amount) return min;
  return value + amount;
}

}  // namespace Tolvane::Core
