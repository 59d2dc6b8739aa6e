/*
 * Builds the JSON state that a script reads in the sandbox scene, through a dumpState hook that
 * looks at the live world on each call.
 */
#include "app/automation/script_sandbox.h"

#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/text_input.h"
#include "content/sandbox/runner.h"
#include "content/sandbox/sandbox_scene.h"

namespace Tolvane::App {

namespace {

nlohmann::json SandboxState(Engine::World& world) {
  nlohmann::json sandbox = nlohmann::json::object();
  Engine::Scene& scene = world.ActiveScene();
  // Without a runner the key is left out, so a script path under /sandbox/runner finds nothing; a
  // missing camera or name below becomes null instead, which a script can compare with.
  if (const Engine::SceneObject* runner = scene.FindObject(Sandbox::Names::Runner)) {
    const Engine::Vector3 p = runner->GetTransform().Position();
    const auto* logic = runner->GetComponent<Sandbox::Runner>();
    sandbox["runner"] = {{"position", {p.x, p.y, p.z}},
                         {"speed", logic ? logic->Speed() : 0.0f},
                         {"collected", logic ? logic->Collected() : 0}};
  }
  const auto* cameras = world.TryGet<Engine::CameraSystem>();
  const Engine::VirtualCamera* live = cameras ? cameras->LiveCamera() : nullptr;
  sandbox["camera"] = live ? nlohmann::json(live->Name()) : nlohmann::json();
  const Engine::SceneObject* field = scene.FindObject(Sandbox::Names::NameField);
  const auto* input = field ? field->GetComponent<Engine::TextInput>() : nullptr;
  sandbox["name"] = input ? nlohmann::json(input->GetText()) : nlohmann::json();
  return {{"frame", world.GetTime().FrameCount()},
          {"time", world.GetTime().GameTime()},
          {"scene", scene.Name()},
          {"sandbox", std::move(sandbox)}};
}

}  // namespace

ScriptHooks SandboxScriptHooks(Engine::World& world) {
  ScriptHooks hooks;
  // The world is captured by reference and must outlive the hooks. No complete hook is set here,
  // so CheckSupported refuses a script with that step.
  hooks.dumpState = [&world] { return SandboxState(world); };
  return hooks;
}

}  // namespace Tolvane::App
