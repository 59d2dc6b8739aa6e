#pragma once
// A pointer that bobs back and forth along its parent's z axis without end, 0.7 units each way
// over a second each. The moves are relative, so the arrow can be carried along meanwhile.
#include "engine/core/component.h"
#include "engine/tween/tween_sequence.h"

namespace Tolvane::UI {

class TutorialArrow : public Engine::Component {
 public:
  static constexpr float DISTANCE = 0.7f;
  static constexpr float SECONDS = 1.0f;

  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  Engine::TweenSequence _animation;
};

}  // namespace Tolvane::UI
