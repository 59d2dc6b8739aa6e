#pragma once
// The models a grow item can show; the player buys them in the shop.
#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane::Core {

enum class GrowItemType : int { ChikensLeg = 0, Pill = 1, Pig = 2, Beer = 3, Donut = 4, Pizza = 5 };

// Member names indexed by value. Saved data and content files refer to values by these names, so a
// member is never renamed or renumbered.
inline constexpr std::array<std::string_view, 6> GROW_ITEM_TYPE_NAMES{
    "ChikensLeg", "Pill", "Pig", "Beer", "Donut", "Pizza"};

// The member name, or an empty view for a value outside the enumeration.
constexpr std::string_view ToString(GrowItemType value) {
  const auto index = static_cast<std::size_t>(value);  // a negative value wraps past the end
  return index < GROW_ITEM_TYPE_NAMES.size() ? GROW_ITEM_TYPE_NAMES[index] : std::string_view{};
}

// Exact, case-sensitive match of a member name. Leaves `value` untouched when nothing matches.
constexpr bool TryParse(std::string_view name, GrowItemType& value) {
  for (std::size_t i = 0; i < GROW_ITEM_TYPE_NAMES.size(); ++i) {
    if (GROW_ITEM_TYPE_NAMES[i] == name) {
      value = static_cast<GrowItemType>(i);
      return true;
    }
  }
  return false;
}

}  // namespace Tolvane::Core
