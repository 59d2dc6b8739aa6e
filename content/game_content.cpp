/*
 * Sets up a world to play in: finds or makes the project container, binds the texts, builds the
 * project template into the persistent scene and registers the two scenes with their builders. The
 * order matters, because the template is composed by the container and so can ask only for what is
 * bound by then. LoadGame runs the same steps and then loads the game scene.
 */
#include "content/game_content.h"

#include <memory>
#include <string>
#include <vector>

#include "content/content_folder.h"
#include "content/game_scene.h"
#include "content/project_template.h"
#include "content/shop_scene.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "game/core/game_texts.h"
#include "game/core/player_preferences.h"
#include "game/core/scenes_loader.h"

namespace Tolvane::Content {

using Core::ScenesLoader;

namespace {

void BuildProject(Engine::World& world, Engine::Container& project) {
  const Engine::Template tmpl = ProjectTemplate();
  Engine::Scene& persistent = world.PersistentScene();
  Engine::SceneObject& root = persistent.CreateUnbornObject(tmpl.name);
  try {
    tmpl.build(root);
    project.Compose({&root});
  } catch (...) {
    // A root that fails before it is born is destroyed, so no half-built object stays in the
    // persistent scene. The error still goes on to the caller.
    if (!root.IsBorn()) world.Destroy(root);
    throw;
  }
}

// Made when first asked for, once the project's installer has bound the preferences.
void BindTexts(Engine::Container& project) {
  // A binding made earlier, by a test for instance, is kept.
  if (project.IsBound<Core::GameTexts>()) return;
  project.Bind<Core::GameTexts>().FromFactory([](Engine::Container& c) {
    // The locales are optional: unbound, they count as an empty list of preferences.
    const auto* locales = c.TryResolve<Core::SystemLocales>();
    return std::make_unique<Core::GameTexts>(DataFile("texts"),
                                                  c.Resolve<Core::PlayerPreferences>(),
                                                  locales ? locales->preferred : std::vector<std::string>{});
  });
}

}  // namespace

void InstallGame(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  if (!project) project = &Engine::SetUpInjection(world);
  BindTexts(*project);
  BuildProject(world, *project);
  world.RegisterScene(ScenesLoader::BuildIndex(ScenesLoader::Scene::Game), GAME_SCENE_NAME, &BuildGameScene);
  world.RegisterScene(ScenesLoader::BuildIndex(ScenesLoader::Scene::Shop), SHOP_SCENE_NAME, &BuildShopScene);
}

void LoadGame(Engine::World& world) {
  InstallGame(world);
  world.LoadSceneNow(ScenesLoader::BuildIndex(ScenesLoader::Scene::Game));
}

}  // namespace Tolvane::Content
