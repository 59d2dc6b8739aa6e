#pragma once
// The screens of the game scene, one of each.
#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane::UI {

enum class ScreenType : int {
  Main = 0,
  Settings = 1,
  Failed = 2,
  Victory = 3,
  LootBox = 4,
  SkinGift = 5,
  Pause = 6
};

inline constexpr std::array<std::string_view, 7> SCREEN_TYPE_NAMES{"Main",    "Settings", "Failed", "Victory",
                                                                   "LootBox", "SkinGift", "Pause"};

// The member name, or an empty view for a value outside the enumeration.
constexpr std::string_view ToString(ScreenType value) {
  const auto index = static_cast<std::size_t>(value);
  return index < SCREEN_TYPE_NAMES.size() ? SCREEN_TYPE_NAMES[index] : std::string_view{};
}

}  // namespace Tolvane::UI
