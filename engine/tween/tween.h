#pragma once
// Tweens: values that move towards an end over game time. Every tween is made by one of the
// helpers below and controlled through the handle it returns:
//
//   Tween::MoveTo(GetTransform(), {0, 2, 5}, 0.5f).SetEase(Ease::OutCubic).OnComplete([this] { Land(); });
//   Tween::RotateBy(coin, {0, 360, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
//   TweenHandle fade = Tween::Float(GetSceneObject(), 1.0f, 0.0f, 0.3f, [this](float a) { SetAlpha(a); });
//   fade.Kill(true);  // jump to 0 and run its completion now
//
// Helpers taking a transform find the TweenSystem through its object's world; the tween dies with
// that object, silently. Kinds:
//   MoveTo       world position, from wherever the object is when the tween starts
//   LocalMoveTo  the same for the local position
//   MoveBy       adds a world offset; additive: each frame adds only its own change, so other
//                movement of the object (physics, other tweens) combines with it
//   RotateBy     adds a local rotation given as Euler degrees about the object's own axes;
//                additive, and full turns count: (0, 720, 0) spins twice and ends where it began
//   RotateTo     to a local rotation (Euler degrees), the short way round
//   ScaleTo      local scale, per axis or uniform
//   Float        a value from -> to handed to a callback each frame; linked to no object, or to
//                an owner it dies with
// Additive tweens apply their change to the object's current pose each frame; others set it.
//
// Timing, all in game time:
//   - A tween first advances in the frame after the one it was created in, wherever in that frame
//     it was created (frame hooks, sequences, a tween's callback): its first step is the next
//     frame's delta time. Tweens created by callbacks while tweens are advancing follow the same
//     rule, so nothing created in a frame moves in that frame.
//   - A tween of duration d ends in the first frame in which its elapsed time (after its delay)
//     reaches d: it lands exactly on its end value and its completion runs then, once. Time left
//     over in that frame is carried into the next loop, so loops do not drift.
//   - Zero duration: the tween ends on its first advance (an endless one plays one loop a frame).
//   - Each frame advances the tweens in creation order, then the sequences in creation order.
// Tweens keep playing while their object is inactive.
#include <functional>

#include "engine/math/vector3.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_system.h"

namespace Engine {

class SceneObject;
class Transform;
class World;

class Tween {
 public:
  static TweenHandle MoveTo(Transform& target, Vector3 worldPosition, float duration);
  static TweenHandle LocalMoveTo(Transform& target, Vector3 localPosition, float duration);
  static TweenHandle MoveBy(Transform& target, Vector3 worldOffset, float duration);
  static TweenHandle RotateBy(Transform& target, Vector3 localEulerDegrees, float duration);
  static TweenHandle RotateTo(Transform& target, Vector3 localEulerDegrees, float duration);
  static TweenHandle ScaleTo(Transform& target, Vector3 localScale, float duration);
  static TweenHandle ScaleTo(Transform& target, float uniformScale, float duration);

  // A value for `onUpdate`, which receives the eased value each advance and exactly `to` at the end.
  static TweenHandle Float(World& world, float from, float to, float duration, std::function<void(float)> onUpdate);
  // The same, dying with `owner`.
  static TweenHandle Float(SceneObject& owner, float from, float to, float duration,
                           std::function<void(float)> onUpdate);

  static TweenSequence NewSequence(World& world);
  // A sequence that dies with `owner`.
  static TweenSequence NewSequence(SceneObject& owner);

  // Kills every tween on `target` (and every sequence with a tween on it).
  static void KillAll(Transform& target, bool complete = false);

 private:
  static TweenSystem& SystemOf(const Transform& target);
};

}  // namespace Engine
