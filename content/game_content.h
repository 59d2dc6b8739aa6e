#pragma once
// The game as content sets it up: the project template in the persistent scene and the two scenes
// by build index. The program (or a test) binds the preference store in the project container
// first; the game data is made over it.
namespace Engine {
class World;
}

namespace Tolvane::Content {

// Builds the project template and registers the game (0) and shop (1) scenes, without loading.
void InstallGame(Engine::World& world);
// InstallGame, then loads the game scene at once.
void LoadGame(Engine::World& world);

}  // namespace Tolvane::Content
