#pragma once
// Lays out a level file from a level author's choices: platforms with their barricades (blank
// slots lengthen the platform after them), a food pattern per runner and platform picked from the
// seed, coins and keys spread over the track, the lift and slides, and the finish. A kick row
// rises with the number of platforms and ends in a block no run can beat, so a won run always
// stops at a block.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tools/level_choices.h"

namespace Tolvane::LevelGenerator {

// Metres at the end of every platform taken by its barricades; nothing else is put there.
inline constexpr int BARRICADE_STRETCH = 7;
inline constexpr int MAX_PLATFORM_LENGTH = 60;
inline constexpr int MAX_PLATFORMS = 8;

// The most special weight a player can bring to a kick row: the wheel's best sector plus all the
// food on the finish strip. Must agree with the finish the game builds.
float KickRowReach(int finishItems);

// Throws UsageError when the choices do not make a level (a blank slot at the end, a platform too
// long, a lift or slide on a platform that is not there, a slide into something not a mountain).
nlohmann::ordered_json GenerateLevel(const LevelChoices& choices);

// Two-space indented text; an array or object short enough stays on one line. Ends in a newline.
std::string FormatLevel(const nlohmann::ordered_json& level);

// The whole levelgen command: returns its exit status (0 written, 1 not written, 2 bad arguments),
// with the help text on `out` and messages on `err`.
int RunLevelgen(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace Tolvane::LevelGenerator
