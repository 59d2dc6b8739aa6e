#pragma once
// A runner's colour, which decides the grow items it may take. Common marks neutral items that any
// runner takes; no runner is ever Common.
#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane::Core {

enum class UnitColor : int { Red = 0, Blue = 1, Green = 2, Purple = 3, Common = 4 };

// Member names indexed by value. Saved data and content files refer to values by these names, so a
// member is never renamed or renumbered.
inline constexpr std::array<std::string_view, 5> UNIT_COLOR_NAMES{"Red", "Blue", "Green", "Purple",
                                                                  "Common"};

// The colours a runner can have, Red to Purple: a race has one runner of each, so this is also how
// many runners race.
inline constexpr std::size_t RUNNER_COLOR_COUNT = 4;

// The member name, or an empty view for a value outside the enumeration.
constexpr std::string_view ToString(UnitColor value) {
  const auto index = static_cast<std::size_t>(value);  // a negative value wraps past the end
  return index < UNIT_COLOR_NAMES.size() ? UNIT_COLOR_NAMES[index] : std::string_view{};
}

// Exact, case-sensitive match of a member name. Leaves `value` untouched when nothing matches.
constexpr bool TryParse(std::string_view name, UnitColor& value) {
  for (std::size_t i = 0; i < UNIT_COLOR_NAMES.size(); ++i) {
    if (UNIT_COLOR_NAMES[i] == name) {
      value = static_cast<UnitColor>(i);
      return true;
    }
  }
  return false;
}

}  // namespace Tolvane::Core
