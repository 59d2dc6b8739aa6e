#pragma once
// The four name tags of a race and the pools of bot names and flags they draw from.
#include "engine/core/scene_object.h"
#include "game/ui/units_info_ui_display.h"

namespace Tolvane::Content {

// Builds the tags under `area` (a full-screen UI element) and hands them, the pools from
// content/data/units_info.json and the tags' sizing to `display`.
void BuildNameTags(Engine::SceneObject& area, UI::UnitsInfoUIDisplay& display);

}  // namespace Tolvane::Content
