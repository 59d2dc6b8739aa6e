#pragma once
// The project scope's template: the blackout over every scene, the project installer, and the
// saver that writes the game data when the application is paused or quits.
#include "engine/di/template.h"

namespace Tolvane::Content {

inline constexpr char PROJECT_TEMPLATE_NAME[] = "ProjectContext";

Engine::Template ProjectTemplate();

}  // namespace Tolvane::Content
