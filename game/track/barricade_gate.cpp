/*
 * Applies the race's layer rules on creation, and does nothing in a world without physics.
 */
#include "game/track/barricade_gate.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/track/physics_layers.h"

namespace Tolvane::Track {

void BarricadeGate::OnCreate() {
  if (auto* physics = GetWorld().TryGet<Engine::PhysicsWorld>()) SetUpRaceLayers(*physics);
}

}  // namespace Tolvane::Track
