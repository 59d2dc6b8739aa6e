/*
 * Sets each wall piece moving at the same speed in its own random direction, then hands the whole
 * list to the resting watcher, if there is one.
 */
#include "game/track/wall_destroy_effect.h"

#include "engine/core/world.h"
#include "engine/util/random.h"

namespace Tolvane::Track {

// For r = (0.6, 0.8, 0) the result is about (0.42, 0.57, 0.71), exactly 45 degrees off +Z.
Engine::Vector3 WallDestroyEffect::PieceDirection(Engine::Vector3 r) {
  return Engine::Vector3{r.x, r.y, 1.0f}.Normalized();
}

void WallDestroyEffect::Explode() {
  Engine::Random& random = GetWorld().GetRandom();
  for (const auto& ref : _content.parts) {
    Engine::RigidBody* part = ref.Get();
    if (!part) continue;
    part->SetEnabled(true);
    part->SetIsKinematic(false);
    part->SetVelocity(PieceDirection(random.OnUnitSphere()) * _content.power);
    part->SetAngularVelocity(random.OnUnitSphere());
  }
  if (RestingPieces* resting = _content.resting.Get()) resting->Watch(_content.parts);
}

}  // namespace Tolvane::Track
