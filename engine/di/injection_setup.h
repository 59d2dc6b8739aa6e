#pragma once
// Wires injection into a world, once, before the first scene loads:
// - the project container, kept by the persistent scene for the whole run;
// - the project template (optional), built into the persistent scene; the installers on its root
//   fill the project container itself, then it is filled and born;
// - every scene loaded afterwards gets a fresh scene container (child of the project container),
//   filled by the installers on the scene's root objects in order, then its components are
//   filled, then it is born; the scene container dies with the scene;
// - a component added to a live object later is filled from the object's scope (or its scene's)
//   before its creation hook.
#include "engine/di/container.h"
#include "engine/di/template.h"

namespace Engine {

class World;
class Scene;

Container& SetUpInjection(World& world, const Template* projectTemplate = nullptr);

// The project container, or nullptr before SetUpInjection.
Container* ProjectContainer(World& world);

}  // namespace Engine
