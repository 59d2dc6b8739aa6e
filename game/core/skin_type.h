#pragma once
// The skins a runner can wear; the player buys them in the shop.
#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane::Core {

enum class SkinType : int { Normal = 0, Minion = 1, Lego = 2, Monkey = 3, Halk = 4, Gachy = 5 };

// Member names indexed by value. Saved data and content files refer to values by these names, so a
// member is never renamed or renumbered.
inline constexpr std::array<std::string_view, 6> SKIN_TYPE_NAMES{"Normal", "Minion", "Lego",
                                                                 "Monkey", "Halk",   "Gachy"};

// The member name, or an empty view for a value outside the enumeration.
constexpr std::string_view ToString(SkinType value) {
  const auto index = static_cast<std::size_t>(value);  // a negative value wraps past the end
  return index < SKIN_TYPE_NAMES.size() ? SKIN_TYPE_NAMES[index] : std::string_view{};
}

// Exact, case-sensitive match of a member name. Leaves `value` untouched when nothing matches.
constexpr bool TryParse(std::string_view name, SkinType& value) {
  for (std::size_t i = 0; i < SKIN_TYPE_NAMES.size(); ++i) {
    if (SKIN_TYPE_NAMES[i] == name) {
      value = static_cast<SkinType>(i);
      return true;
    }
  }
  return false;
}

}  // namespace Tolvane::Core
