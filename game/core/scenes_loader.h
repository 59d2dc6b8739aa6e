#pragma once
// Switches between the game's two scenes. The switch replaces the whole current scene at the end
// of the frame; the project scope (game data, blackout) stays.
namespace Engine {
class World;
}

namespace Tolvane::Core {

class ScenesLoader {
 public:
  enum class Scene : int { Game = 0, Shop = 1 };

  static constexpr int GAME_SCENE_INDEX = 0;
  static constexpr int SHOP_SCENE_INDEX = 1;

  ScenesLoader() = delete;

  // Build index 0 for Game; any other value is the shop, build index 1.
  static constexpr int BuildIndex(Scene scene) {
    return scene == Scene::Game ? GAME_SCENE_INDEX : SHOP_SCENE_INDEX;
  }
  // Asks `world` to load the scene at the end of this frame and returns at once.
  static void OpenScene(Engine::World& world, Scene scene);
};

}  // namespace Tolvane::Core
