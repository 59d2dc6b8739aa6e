/*
 * Gives callers short functions for starting tweens and hands the work to the TweenSystem of the
 * right world, keeping no state here. Transform tweens find that world through their target; value
 * tweens and sequences take a world or an owning scene object. The Kind passed along tells the
 * system how to read the vectors.
 */
#include "engine/tween/tween.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {

// The target must already belong to a scene object in a world, since the system is looked up
// through both.
TweenSystem& Tween::SystemOf(const Transform& target) {
  return target.GetSceneObject().GetWorld().Get<TweenSystem>();
}

TweenHandle Tween::MoveTo(Transform& target, Vector3 worldPosition, float duration) {
  // The start is left empty: the target's current position is not read here.
  return SystemOf(target).Create(TweenSystem::Kind::MoveTo, &target, {}, worldPosition, duration);
}

TweenHandle Tween::LocalMoveTo(Transform& target, Vector3 localPosition, float duration) {
  return SystemOf(target).Create(TweenSystem::Kind::LocalMoveTo, &target, {}, localPosition, duration);
}

TweenHandle Tween::MoveBy(Transform& target, Vector3 worldOffset, float duration) {
  // A relative tween runs from zero to the offset, so its values are distances moved and not
  // positions.
  return SystemOf(target).Create(TweenSystem::Kind::MoveBy, &target, Vector3::Zero(), worldOffset, duration);
}

TweenHandle Tween::RotateBy(Transform& target, Vector3 localEulerDegrees, float duration) {
  // Also relative: the angles run from zero to the given turn, in degrees, whereas RotateTo passes
  // a final orientation.
  return SystemOf(target).Create(TweenSystem::Kind::RotateBy, &target, Vector3::Zero(), localEulerDegrees, duration);
}

TweenHandle Tween::RotateTo(Transform& target, Vector3 localEulerDegrees, float duration) {
  return SystemOf(target).Create(TweenSystem::Kind::RotateTo, &target, {}, localEulerDegrees, duration);
}

TweenHandle Tween::ScaleTo(Transform& target, Vector3 localScale, float duration) {
  return SystemOf(target).Create(TweenSystem::Kind::ScaleTo, &target, {}, localScale, duration);
}

TweenHandle Tween::ScaleTo(Transform& target, float uniformScale, float duration) {
  // A factor of 2 becomes the scale (2, 2, 2); it is the final scale, not a multiple of the
  // current one.
  return ScaleTo(target, Vector3::One() * uniformScale, duration);
}

TweenHandle Tween::Float(World& world, float from, float to, float duration, std::function<void(float)> onUpdate) {
  // The null owner means no scene object is tied to this tween; the overload below passes one.
  return world.Get<TweenSystem>().CreateFloat(nullptr, from, to, duration, std::move(onUpdate));
}

TweenHandle Tween::Float(SceneObject& owner, float from, float to, float duration,
                         std::function<void(float)> onUpdate) {
  return owner.GetWorld().Get<TweenSystem>().CreateFloat(&owner, from, to, duration, std::move(onUpdate));
}

// Takes no owner either, unlike the overload for a scene object.
TweenSequence Tween::NewSequence(World& world) { return world.Get<TweenSystem>().CreateSequence(nullptr); }

TweenSequence Tween::NewSequence(SceneObject& owner) {
  return owner.GetWorld().Get<TweenSystem>().CreateSequence(&owner);
}

void Tween::KillAll(Transform& target, bool complete) { SystemOf(target).KillAll(target, complete); }

}  // namespace Engine
