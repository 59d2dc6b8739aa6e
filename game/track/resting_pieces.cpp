#include "game/track/resting_pieces.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace Tolvane::Track {

void RestingPieces::Watch(const std::vector<Engine::Ref<Engine::RigidBody>>& pieces) {
  _inFlight.assign(pieces.begin(), pieces.end());
  _sinceLetGo = 0.0f;
}

bool RestingPieces::AtRest(const Engine::RigidBody& piece) const {
  if (piece.IsSleeping()) return true;
  return _sinceLetGo >= _content.settleAfter && piece.Velocity().Magnitude() < _content.speed &&
         piece.AngularVelocity().Magnitude() < _content.spin;
}

void RestingPieces::OnPhysicsStep() {
  if (_inFlight.empty()) return;
  _sinceLetGo += Engine::Time::FixedStep;
  const bool overdue = _sinceLetGo >= _content.flightLimit;
  std::erase_if(_inFlight, [&](const Engine::Ref<Engine::RigidBody>& ref) {
    Engine::RigidBody* piece = ref.Get();
    if (!piece || !piece->IsActiveAndEnabled() || piece->IsKinematic()) return true;
    const bool resting = AtRest(*piece);
    if (!resting && !overdue) return false;
    if (resting) {
      // Without its body the piece's collider is a static one: it costs nothing at rest and
      // still holds up the pieces lying on it.
      piece->SetEnabled(false);
    } else {
      piece->GetSceneObject().SetActive(false);
    }
    return true;
  });
}

}  // namespace Tolvane::Track
