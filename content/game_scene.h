#pragma once
// The game scene (build index 0): the camera, the scene installer and game controller, the touch
// area that steers, the six screens on their stack, the counters, and the name tags.
namespace Engine {
class Scene;
}

namespace Tolvane::Content {

inline constexpr char GAME_SCENE_NAME[] = "Game";

void BuildGameScene(Engine::Scene& scene);

}  // namespace Tolvane::Content
