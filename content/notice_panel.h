#pragma once
// The short message that rises over a scene's screens (see UI::Notice): a dark pill in the lower
// middle of the screen, over everything else and taking no touch.
#include "engine/core/scene_object.h"
#include "game/ui/notice.h"

namespace Tolvane::Content {

// Build it as the last child of the canvas, so it is drawn over every screen.
UI::Notice& BuildNotice(Engine::SceneObject& canvas);

}  // namespace Tolvane::Content
