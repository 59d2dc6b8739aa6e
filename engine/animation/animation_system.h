#pragma once
// Advances every enabled animator once a frame (after the frame hooks and tweens), then runs the
// IK pass of those with an IK layer. Animators register themselves while they are enabled.
#include <cstddef>
#include <vector>

#include "engine/core/system.h"

namespace Engine {

class Animator;

class AnimationSystem final : public System {
 public:
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  std::size_t AnimatorCount() const;

  void Animate(float deltaTime) override;

 private:
  std::vector<Animator*> _animators;  // in order of enabling; null where one left mid-walk
  int _walking = 0;
  bool _holes = false;
};

}  // namespace Engine
