#pragma once
// The sounds the game makes, each synthesised when the program starts. The dump of the game's
// state counts them by these names.
#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane::Core {

enum class SoundType : int {
  GrowItemEaten = 0,  // played higher the heavier the player is
  FullWeight,
  Kick,             // the player knocks a rival down, or kicks a block at the finish
  KnockDown,        // the player is knocked down
  BarricadeEffort,  // a loop, while the player pushes on a barricade
  BarricadePassed,
  Coin,
  Key,
  WheelTick,
  WheelStop,
  Victory,
  Failure,
  ButtonTap,
  LootSlotOpened,
  Purchase,
  MainMusic,  // a loop, while the main screen is up
};

inline constexpr std::array<std::string_view, 16> SOUND_TYPE_NAMES{
    "GrowItemEaten",   "FullWeight",      "Kick",     "KnockDown",
    "BarricadeEffort", "BarricadePassed", "Coin",     "Key",
    "WheelTick",       "WheelStop",       "Victory",  "Failure",
    "ButtonTap",       "LootSlotOpened",  "Purchase", "MainMusic"};
inline constexpr std::size_t SOUND_TYPE_COUNT = SOUND_TYPE_NAMES.size();
static_assert(static_cast<std::size_t>(SoundType::MainMusic) + 1 == SOUND_TYPE_COUNT,
              "a name for every sound");

constexpr std::string_view ToString(SoundType value) {
  const auto index = static_cast<std::size_t>(value);
  return index < SOUND_TYPE_COUNT ? SOUND_TYPE_NAMES[index] : std::string_view{};
}

}  // namespace Tolvane::Core
