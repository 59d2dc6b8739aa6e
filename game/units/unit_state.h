#pragma once
// What a runner is doing: running freely, knocked down, played by a scripted action, passing a
// barricade, or on its victory run.
#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane::Units {

enum class UnitState : int {
  Free = 0,
  Kicked = 1,
  Scripted = 2,
  TwoWayBarricade = 3,
  OneWayBarricade = 4,
  VictoryRun = 5
};

inline constexpr std::array<std::string_view, 6> UNIT_STATE_NAMES{
    "Free", "Kicked", "Scripted", "TwoWayBarricade", "OneWayBarricade", "VictoryRun"};

// The member name, or an empty view for a value outside the enumeration.
constexpr std::string_view ToString(UnitState value) {
  const auto index = static_cast<std::size_t>(value);
  return index < UNIT_STATE_NAMES.size() ? UNIT_STATE_NAMES[index] : std::string_view{};
}

}  // namespace Tolvane::Units
