#pragma once
// The confetti that showers over the victory screen (see UI::Confetti).
#include "engine/core/scene_object.h"
#include "game/ui/confetti.h"

namespace Tolvane::Content {

// Build it as the screen's last child, so it falls over the card.
UI::Confetti& BuildConfetti(Engine::SceneObject& screen);

}  // namespace Tolvane::Content
