#pragma once
// The end of a BrokenWall barricade: the wall's pieces are handed to physics and flung forward,
// each in its own direction within 45 degrees of world forward.
//
// Until then a piece's body is best left switched off: its collider is then a static block, which
// the simulation never looks at while it stands. A kinematic one would be a body of its own, in a
// resting pair with the barricade's trigger it stands in, a few hundred of them on a long track.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigid_body.h"
#include "game/track/resting_pieces.h"

namespace Tolvane::Track {

class WallDestroyEffect : public Engine::Component {
 public:
  struct Content {
    std::vector<Engine::Ref<Engine::RigidBody>> parts;
    // The speed of every piece, in units per second.
    float power = 8.0f;
    // Takes the pieces out of the simulation once they have landed (none: they stay in it).
    Engine::Ref<RestingPieces> resting;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Explode();
  // The flight direction for a point `r` drawn on the unit sphere: its depth is replaced by 1,
  // which keeps it within 45 degrees of +Z.
  static Engine::Vector3 PieceDirection(Engine::Vector3 r);

 private:
  Content _content;
};

}  // namespace Tolvane::Track
