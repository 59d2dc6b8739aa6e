#pragma once
// The level every race plays until real levels exist: two platforms one after the other, each
// with its holder and grow items of every colour, money and keys along the way, the six cameras
// of the camera switcher, and four runners (the red player and the blue, green and purple bots)
// standing in the first holder.
#include <string>

#include "content/level_file.h"
#include "engine/di/template.h"

namespace Tolvane::Content {

inline constexpr char TEST_LEVEL_NAME[] = "TestLevel";
inline constexpr char THRONE_LEVEL_NAME[] = "ThroneLevel";

// The levels as values, as a level file would hold them.
LevelFile TestLevelFile();
LevelFile ThroneLevelFile();

// Ends in the wheel and a row of kick blocks.
Engine::Template TestLevelTemplate(std::string name = TEST_LEVEL_NAME);
// The same track, ending in the wheel and a throne, with a mountain slide and an elevator item on
// the first platform and an elevator over the second platform's barricades.
Engine::Template ThroneLevelTemplate(std::string name = THRONE_LEVEL_NAME);

}  // namespace Tolvane::Content
