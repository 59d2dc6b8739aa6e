#pragma once
// The victory screen's reward dial: a half disc cut into sectors, each paying a multiplier of the
// level's money. The screen's rule, the dial the screen builder lays out and the sector pictures
// the front end paints all read this one table.
//
// Angles are degrees counterclockwise from the right, 0 to 180; the arrow at rest (90) points
// straight up at the middle sector.
#include <array>
#include <string_view>

namespace Tolvane::CoreLogic {

struct VictoryDialSector {
  float from = 0.0f;  // a sector holds its lower bound, not its upper one
  float to = 0.0f;
  int multiplier = 1;
  std::string_view sprite;  // the picture of the sector, named for its bounds
  constexpr float Middle() const { return (from + to) * 0.5f; }
};

inline constexpr std::array<VictoryDialSector, 5> VICTORY_DIAL_SECTORS{{
    {0.0f, 45.0f, 2, "dial_0_45"},
    {45.0f, 80.0f, 4, "dial_45_80"},
    {80.0f, 100.0f, 5, "dial_80_100"},
    {100.0f, 135.0f, 3, "dial_100_135"},
    {135.0f, 180.0f, 2, "dial_135_180"},
}};

// The sector the arrow points into at `angle`; below 0 the first, from the last bound on (and for
// a NaN) the last.
constexpr const VictoryDialSector& VictoryDialSectorAt(float angle) {
  for (const VictoryDialSector& sector : VICTORY_DIAL_SECTORS) {
    if (angle < sector.to) return sector;
  }
  return VICTORY_DIAL_SECTORS.back();
}

constexpr int VictoryDialMultiplier(float angle) { return VictoryDialSectorAt(angle).multiplier; }

}  // namespace Tolvane::CoreLogic
