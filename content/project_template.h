#pragma once
// The project scope's template: the blackout over every scene, the project installer, the
// saver that writes the game data when the application is paused or quits, and what holds the
// sound while it is paused.
#include "engine/di/template.h"

namespace Tolvane::Content {

inline constexpr char PROJECT_TEMPLATE_NAME[] = "ProjectContext";

Engine::Template ProjectTemplate();

}  // namespace Tolvane::Content
