#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/time/sequence_scheduler.h"

namespace Engine {

void World::InstallStandardSystems() {
  // Physics comes before the scheduler so that sequences waiting for the next physics step
  // resume after that step's contacts; tweens come after the scheduler's delayed calls.
  AddSystem<PhysicsWorld>();
  AddSystem<SequenceScheduler>(_time);
}

}  // namespace Engine
