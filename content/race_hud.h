#pragma once
// The race screen over the 3D view: the pause button, the progress bar along the top, the race's
// earnings beside the money counter and the first race's hints.
#include "engine/core/scene_object.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Tolvane::Content {

// Built under `canvas` below the screens; `levelCaption` is the HUD's "LEVEL n" text, which
// fades as a race gets going. Returns the pause button, which the back key presses in a race.
Engine::Button& BuildRaceHud(Engine::SceneObject& canvas, Engine::Text& levelCaption);

}  // namespace Tolvane::Content
