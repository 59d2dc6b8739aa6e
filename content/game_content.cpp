/*
 * Sets the game up in a world: builds and composes the project template in the persistent scene,
 * registers the two scene builders by build index, and can go on to load the game scene at once.
 */
#include "content/game_content.h"

#include "content/game_scene.h"
#include "content/project_template.h"
#include "content/shop_scene.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "game/core/scenes_loader.h"

namespace Tolvane::Content {

using CoreLogic::ScenesLoader;

namespace {

void BuildProject(Engine::World& world, Engine::Container& project) {
  const Engine::Template tmpl = ProjectTemplate();
  Engine::Scene& persistent = world.PersistentScene();
  Engine::SceneObject& root = persistent.CreateUnbornObject(tmpl.name);
  try {
    tmpl.build(root);
    project.Compose({&root});
  } catch (...) {
    // When building or composing throws, a root not yet born is destroyed, so no half-built object
    // stays in the persistent scene; the caller still gets the error.
    if (!root.IsBorn()) world.Destroy(root);
    throw;
  }
}

}  // namespace

void InstallGame(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  if (!project) project = &Engine::SetUpInjection(world);
  BuildProject(world, *project);
  world.RegisterScene(ScenesLoader::BuildIndex(ScenesLoader::Scene::Game), GAME_SCENE_NAME, &BuildGameScene);
  world.RegisterScene(ScenesLoader::BuildIndex(ScenesLoader::Scene::Shop), SHOP_SCENE_NAME, &BuildShopScene);
}

void LoadGame(Engine::World& world) {
  InstallGame(world);
  world.LoadSceneNow(ScenesLoader::BuildIndex(ScenesLoader::Scene::Game));
}

}  // namespace Tolvane::Content
