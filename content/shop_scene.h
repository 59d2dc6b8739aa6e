#pragma once
// The shop scene (build index 1). For now: the money counter and the way back to the game.
namespace Engine {
class Scene;
}

namespace Tolvane::Content {

inline constexpr char SHOP_SCENE_NAME[] = "Shop";

void BuildShopScene(Engine::Scene& scene);

}  // namespace Tolvane::Content
