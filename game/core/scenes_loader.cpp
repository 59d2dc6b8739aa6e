/*
 * Turns a scene into its build index for the world to load.
 */
#include "game/core/scenes_loader.h"

#include "engine/core/world.h"

namespace Tolvane::Core {

void ScenesLoader::OpenScene(Engine::World& world, Scene scene) { world.LoadScene(BuildIndex(scene)); }

}  // namespace Tolvane::Core
