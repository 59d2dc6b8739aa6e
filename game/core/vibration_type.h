#pragma once
// The moments the phone (or a gamepad) gives a short pulse, by the names the state dump counts.
#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane::Core {

enum class VibrationType : int { Kick = 0, KnockDown, FullWeight, WheelStop };

inline constexpr std::array<std::string_view, 4> VIBRATION_TYPE_NAMES{"Kick", "KnockDown", "FullWeight",
                                                                      "WheelStop"};
inline constexpr std::size_t VIBRATION_TYPE_COUNT = VIBRATION_TYPE_NAMES.size();
static_assert(static_cast<std::size_t>(VibrationType::WheelStop) + 1 == VIBRATION_TYPE_COUNT,
              "a name for every pulse");

constexpr std::string_view ToString(VibrationType value) {
  const auto index = static_cast<std::size_t>(value);
  return index < VIBRATION_TYPE_COUNT ? VIBRATION_TYPE_NAMES[index] : std::string_view{};
}

}  // namespace Tolvane::Core
