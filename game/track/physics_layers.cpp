/*
 * Sets the layer pairs in two passes: first item triggers, barricade blocks and dropped items,
 * then gates against runners.
 */
#include "game/track/physics_layers.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace Tolvane::Track {

void SetUpRaceLayers(Engine::PhysicsWorld& physics) {
  for (int layer = 0; layer < Engine::Collider::LayerCount; ++layer) {
    const bool runner = IsRunnerLayer(layer);
    physics.SetLayerCollision(DROPPED_ITEM_TRIGGERS_LAYER, layer, runner);
    physics.SetLayerCollision(BARRICADE_BLOCK_LAYER, layer, runner);
    if (runner) physics.SetLayerCollision(DROPPED_ITEMS_LAYER, layer, false);
  }
  for (int c = 0; c < RUNNER_LAYER_COUNT; ++c) {
    const auto color = static_cast<Core::UnitColor>(c);
    // For c = 1 the gate is on layer 16 and meets runner layers 11, 13 and 14, but not 12.
    for (int other = 0; other < RUNNER_LAYER_COUNT; ++other)
      physics.SetLayerCollision(GateLayer(color), FIRST_RUNNER_LAYER + other, other != c);
  }
}

}  // namespace Tolvane::Track
