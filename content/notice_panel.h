#pragma once
// The short message that comes up over a scene's screens (see UI::Notice): a dark pill across the
// screen, over everything else and taking no touch.
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "game/ui/notice.h"

namespace Tolvane::Content {

// Build it as the last child of the canvas, so it is drawn over every screen. `anchor` and
// `offset` place it, as Ui::Element does: where it covers no button of the scene.
UI::Notice& BuildNotice(Engine::SceneObject& canvas, Engine::Vector2 anchor, Engine::Vector2 offset);

}  // namespace Tolvane::Content
