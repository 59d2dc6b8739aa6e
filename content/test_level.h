#pragma once
// The level every race plays until real levels exist: one platform, the six cameras of the
// camera switcher, and four runners (the red player and the blue, green and purple bots), which
// carry only their colour and role so far.
#include <string>

#include "engine/di/template.h"

namespace Tolvane::Content {

inline constexpr char TEST_LEVEL_NAME[] = "TestLevel";

Engine::Template TestLevelTemplate(std::string name = TEST_LEVEL_NAME);

}  // namespace Tolvane::Content
