#pragma once
// The kinds of barricade that close a platform, each passed its own way.
#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane::Core {

enum class BarricadeType : int {
  Bike = 0,
  Wall = 1,
  Mountain = 2,
  Pool = 3,
  Carrot = 4,
  BrokenWall = 5,
  Sizif = 6
};

// Member names indexed by value. Saved data and content files refer to values by these names, so a
// member is never renamed or renumbered.
inline constexpr std::array<std::string_view, 7> BARRICADE_TYPE_NAMES{
    "Bike", "Wall", "Mountain", "Pool", "Carrot", "BrokenWall", "Sizif"};

// The member name, or an empty view for a value outside the enumeration.
constexpr std::string_view ToString(BarricadeType value) {
  const auto index = static_cast<std::size_t>(value);  // a negative value wraps past the end
  return index < BARRICADE_TYPE_NAMES.size() ? BARRICADE_TYPE_NAMES[index] : std::string_view{};
}

// Exact, case-sensitive match of a member name. Leaves `value` untouched when nothing matches.
constexpr bool TryParse(std::string_view name, BarricadeType& value) {
  for (std::size_t i = 0; i < BARRICADE_TYPE_NAMES.size(); ++i) {
    if (BARRICADE_TYPE_NAMES[i] == name) {
      value = static_cast<BarricadeType>(i);
      return true;
    }
  }
  return false;
}

}  // namespace Tolvane::Core
