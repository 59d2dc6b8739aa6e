#pragma once
// The settings card's language row: its caption on the left, and on the right a button naming
// the language the game speaks (tap it for the next one).
#include "engine/core/scene_object.h"
#include "game/ui/language_button.h"

namespace Tolvane::Content {

// A row `height` units tall, centred `y` units above the card's middle, with a button called
// LanguageButton.
UI::LanguageButton& LanguageRow(Engine::SceneObject& card, float y, float height);

}  // namespace Tolvane::Content
