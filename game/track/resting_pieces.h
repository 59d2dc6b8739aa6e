#pragma once
// Watches the loose pieces of something that broke apart (a wall's bricks) and takes each out of
// the simulation once it has come to rest, to lie where it fell as a static block. A pile of a
// few hundred bricks touching each other is one island to the solver, and a handful of them that
// never quite stop rocking would keep the whole pile awake for the rest of the race.
//
// It sits on an object that outlives the thing that broke (the pieces' parent, say): a barricade
// switches itself off once passed, while its pieces are still in the air.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"

namespace Tolvane::Track {

class RestingPieces : public Engine::Component {
 public:
  struct Content {
    // From this long after the pieces are let go (seconds), one slower than `speed` (m/s) and
    // turning slower than `spin` (rad/s) is at rest; one asleep is at rest at any time.
    float settleAfter = 1.5f;
    float speed = 0.35f;
    float spin = 1.0f;
    // A piece still moving this long after is falling off the track or caught rocking against
    // another: it is put away.
    float flightLimit = 6.0f;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = content; }

  // Starts watching `pieces`, just let go; the clock starts now.
  void Watch(const std::vector<Engine::Ref<Engine::RigidBody>>& pieces);
  // Pieces still simulated.
  int InFlight() const { return static_cast<int>(_inFlight.size()); }

 protected:
  void OnPhysicsStep() override;

 private:
  bool AtRest(const Engine::RigidBody& piece) const;

  Content _content;
  std::vector<Engine::Ref<Engine::RigidBody>> _inFlight;
  float _sinceLetGo = 0.0f;
};

}  // namespace Tolvane::Track
