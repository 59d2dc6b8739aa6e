#pragma once
// Which set of runner colours the game paints with: the standard one, or one whose colours stay
// apart for players who tell red from green poorly (the player's colour much lighter than the
// rivals'). Kept in the player's preferences by member name.
#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane::Core {

enum class ColourPalette : int { Standard = 0, ColourBlind = 1 };

inline constexpr std::array<std::string_view, 2> COLOUR_PALETTE_NAMES{"Standard", "ColourBlind"};

constexpr std::string_view ToString(ColourPalette value) {
  const auto index = static_cast<std::size_t>(value);
  return index < COLOUR_PALETTE_NAMES.size() ? COLOUR_PALETTE_NAMES[index] : std::string_view{};
}

// Exact, case-sensitive match of a member name. Leaves `value` untouched when nothing matches.
constexpr bool TryParse(std::string_view name, ColourPalette& value) {
  for (std::size_t i = 0; i < COLOUR_PALETTE_NAMES.size(); ++i) {
    if (COLOUR_PALETTE_NAMES[i] == name) {
      value = static_cast<ColourPalette>(i);
      return true;
    }
  }
  return false;
}

}  // namespace Tolvane::Core
