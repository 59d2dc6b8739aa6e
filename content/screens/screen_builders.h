#pragma once
// The game scene's screens, one builder each (a file of its own under content/screens/). Each makes
// its screen under `canvas` (the layer it is drawn in) and returns the screen component the screen
// stack opens and closes.
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/ui/base_screen.h"
#include "game/ui/notice.h"

namespace Tolvane::Content {

// `levelText` is the HUD's level caption, `stage` the podium behind the screen, `notice` the line
// of short messages (the no-ads one).
UI::Systems::Screens::BaseScreen& BuildMainScreen(Engine::SceneObject& canvas, Engine::Text& levelText,
                                                  Engine::SceneObject& stage, UI::Notice& notice);
UI::Systems::Screens::BaseScreen& BuildSettingsScreen(Engine::SceneObject& canvas, UI::Notice& notice);
UI::Systems::Screens::BaseScreen& BuildFailedScreen(Engine::SceneObject& canvas);
UI::Systems::Screens::BaseScreen& BuildVictoryScreen(Engine::SceneObject& canvas);
UI::Systems::Screens::BaseScreen& BuildLootBoxScreen(Engine::SceneObject& canvas);
UI::Systems::Screens::BaseScreen& BuildSkinGiftScreen(Engine::SceneObject& canvas);
// The pause menu, over a running race.
UI::Systems::Screens::BaseScreen& BuildPauseScreen(Engine::SceneObject& canvas);

}  // namespace Tolvane::Content
