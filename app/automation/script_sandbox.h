#pragma once
// What a script reads and does in the sandbox scene: its state is the frame, the time and the
// sandbox's own values (the runner, the live camera, the name typed). The sandbox has no level,
// so there is nothing to complete.
#include "app/automation/script_runner.h"

namespace Engine {
class World;
}

namespace Tolvane::App {

ScriptHooks SandboxScriptHooks(Engine::World& world);

}  // namespace Tolvane::App
