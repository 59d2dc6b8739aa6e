/*
 * Keeps the enabled animators and drives them each frame in two passes: first time, events and
 * pose, then IK for those that have it. Animators may come or go while a pass runs, since event
 * handlers run inside it, so entries leaving are nulled and swept once the walk ends.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"

namespace Engine {

void AnimationSystem::Register(Animator& animator) {
  if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end())
    _animators.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
  const auto it = std::find(_animators.begin(), _animators.end(), &animator);
  if (it == _animators.end()) return;
  if (_walking > 0) {
    *it = nullptr;  // an event handler switched it off; the walk goes on around the hole
    _holes = true;
  } else {
    _animators.erase(it);
  }
}

std::size_t AnimationSystem::AnimatorCount() const {
  return static_cast<std::size_t>(
      std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::Animate(float deltaTime) {
  ++_walking;
  // Animators enabled by an event handler start next frame.
  const std::size_t count = _animators.size();
  // Looked up at most once a frame, and not at all when no posed animator has a cull distance.
  const Camera* eye = nullptr;
  bool eyeLooked = false;
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = _animators[i];
    if (!a) continue;
    a->_culled = false;
    if (a->_cullDistance > 0.0f && a->_posed) {
      if (!eyeLooked) {
        eye = Camera::Main(a->GetWorld());
        eyeLooked = true;
      }
      const float reach = a->_cullDistance;
      a->_culled = eye && (a->GetTransform().Position() - eye->GetTransform().Position()).SqrMagnitude() >
                              reach * reach;
      // A culled animator stands still: its state time stops and no events fire until it is near
      // again.
      if (a->_culled) continue;
    }
    a->Advance(deltaTime);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (Animator* a = _animators[i]; a && a->HasIKLayer() && !a->_culled) a->RunIKPass();
  }
  --_walking;
  if (_walking == 0 && _holes) {
    std::erase(_animators, nullptr);
    _holes = false;
  }
}

}  // namespace Engine
