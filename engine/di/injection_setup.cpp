/*
 * Builds the chain of containers for a world: the project container sits on the persistent scene,
 * and ComposeScene gives a scene a child of it. SetUpInjection registers both world hooks before
 * it builds the project template.
 */
#include "engine/di/injection_setup.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

void ComposeScene(Scene& scene) {
  Container* project = scene.GetWorld().PersistentScene().GetContainer();
  auto container = std::make_shared<Container>(project, "scene '" + scene.Name() + "'");
  scene.SetContainer(container.get());
  // SetContainer got a bare pointer, so this shared one keeps the container alive after the
  // function returns.
  scene.Own(container);
  container->Compose(scene.RootObjects());
}

void BuildProject(Container& project, Scene& persistent, const Template& tmpl) {
  SceneObject& root = persistent.CreateUnbornObject(tmpl.name);
  try {
    if (tmpl.build) tmpl.build(root);
    project.Compose({&root});
  } catch (...) {
    // Only a root that was never born is destroyed; one that failed after birth stays in the
    // scene.
    if (!root.IsBorn()) persistent.GetWorld().Destroy(root);
    throw;
  }
}

}  // namespace

Container& SetUpInjection(World& world, const Template* projectTemplate) {
  Scene& persistent = world.PersistentScene();
  if (persistent.GetContainer()) throw InjectionError("injection is already set up for this world");
  auto project = std::make_shared<Container>(world, "project");
  // Taken now because the move below empties `project`.
  Container& ref = *project;
  persistent.SetContainer(project.get());
  persistent.Own(std::move(project));
  world.SetComponentInjector([](Component& component, Container& scope) { scope.Inject(component); });
  world.SetSceneComposer(ComposeScene);
  if (projectTemplate) BuildProject(ref, persistent, *projectTemplate);
  return ref;
}

Container* ProjectContainer(World& world) { return world.PersistentScene().GetContainer(); }

}  // namespace Engine
