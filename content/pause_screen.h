#pragma once
// The pause menu's layout.
#include "engine/core/scene_object.h"
#include "game/ui/base_screen.h"

namespace Tolvane::Content {

UI::BaseScreen& BuildPauseScreen(Engine::SceneObject& overlays);

}  // namespace Tolvane::Content
