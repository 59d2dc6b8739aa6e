// The standard set of systems every world runs, composed here above the rooms that define them.
#include "engine/animation/animation_system.h"
#include "engine/camera/camera_system.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/time/sequence_scheduler.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void World::InstallStandardSystems() {
  // Physics comes before the scheduler so that sequences waiting for the next physics step
  // resume after that step's contacts; tweens come after the scheduler's delayed calls, then
  // animation poses the moved objects and the cameras follow them.
  AddSystem<PhysicsWorld>();
  AddSystem<SequenceScheduler>(_time);
  AddSystem<TweenSystem>(_time);
  AddSystem<AnimationSystem>();
  AddSystem<CameraSystem>();
  AddSystem<UISystem>();  // last: the interface lays out after the cameras have moved
}

}  // namespace Engine
