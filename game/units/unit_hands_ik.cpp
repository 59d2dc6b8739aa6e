/*
 * Hands the animator both targets' current positions on each IK pass, so the hands follow handles
 * that move. A target that is unset or gone leaves its hand to the animation.
 */
#include "game/units/unit_hands_ik.h"

namespace Tolvane::Units {

void UnitHandsIK::Configure(Engine::SceneObject& leftHandTarget, Engine::SceneObject& rightHandTarget) {
  _leftHandTarget = leftHandTarget;
  _rightHandTarget = rightHandTarget;
}

void UnitHandsIK::OnCreate() { SetEnabled(false); }

void UnitHandsIK::OnIKPass(int /*layer*/) {
  if (!Enabled() || !_content.animator) return;
  Engine::Animator& animator = *_content.animator;
  if (_leftHandTarget) {
    animator.SetIKPosition(Engine::AvatarIKGoal::LeftHand, _leftHandTarget->GetTransform().Position());
    // Full weight puts the goal entirely in charge of the hand, with no blend of the animated
    // pose.
    animator.SetIKPositionWeight(Engine::AvatarIKGoal::LeftHand, 1.0f);
  }
  if (_rightHandTarget) {
    animator.SetIKPosition(Engine::AvatarIKGoal::RightHand, _rightHandTarget->GetTransform().Position());
    animator.SetIKPositionWeight(Engine::AvatarIKGoal::RightHand, 1.0f);
  }
}

}  // namespace Tolvane::Units
