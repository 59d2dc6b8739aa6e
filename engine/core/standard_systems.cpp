#include "engine/animation/animation_system.h"
#include "engine/camera/camera_system.h"
#include "engine/core/world.h"
#include "engine/time/sequence_scheduler.h"

namespace Engine {

void World::InstallStandardSystems() {
  // Physics comes before the scheduler so that sequences waiting for the next physics step
  // resume after that step's contacts; tweens come after the scheduler's delayed calls.
  AddSystem<SequenceScheduler>(_time);
  AddSystem<AnimationSystem>();
  AddSystem<CameraSystem>();
}

}  // namespace Engine
