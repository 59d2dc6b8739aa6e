#pragma once
// The game scene (build index 0): the camera, the scene installer and game controller, the touch
// area that steers, the six screens on their stack, the counters, and the name tags.
#include <vector>

#include "engine/di/template.h"

namespace Engine {
class Scene;
}

namespace Tolvane::Content {

inline constexpr char GAME_SCENE_NAME[] = "Game";

void BuildGameScene(Engine::Scene& scene);
// The levels the game plays, in order.
std::vector<Engine::Template> GameLevelTemplates();

}  // namespace Tolvane::Content
