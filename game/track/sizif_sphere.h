#pragma once
// The sphere of a Sizif barricade: content calls Move on every step its barricade moves, and the
// sphere rolls a little further forward.
#include "engine/core/component.h"

namespace Tolvane::Track {

class SizifSphere : public Engine::Component {
 public:
  static constexpr float DEGREES_PER_MOVE = 2.5f;

  // Turns the sphere a further 2.5 degrees about its horizontal axis.
  void Move();
  float Angle() const { return _angle; }

 private:
  float _angle = 0.0f;
};

}  // namespace Tolvane::Track
