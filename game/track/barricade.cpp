/*
 * Carries a runner along the track and hands it back to the level. PutUnit attaches the unit,
 * UpdateUnitPosition places it by its weight, and Move advances the moving part by one fixed step.
 * The ride ends in Dispose or Complete, which both return the unit to the level's transform and
 * release its hands; Skip only raises its event.
 */
#include "game/track/barricade.h"

#include "engine/core/time.h"
#include "engine/di/injector.h"
#include "engine/math/mathf.h"
#include "game/core/level_config.h"
#include "game/track/carrot_animation.h"
#include "game/track/wall_destroy_effect.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"
#include "game/units/unit_hands_ik.h"

namespace Tolvane::Track {

void Barricade::Inject(Engine::Injector& in) { in.Field(_level); }

void Barricade::OnCreate() {
  // Room for the runner it carries, so that taking one on allocates nothing in the race.
  if (_content.parent) _content.parent->GetTransform().ReserveChildren(1);
}

Engine::Vector3 Barricade::Position() const {
  return _content.transform ? _content.transform->GetTransform().Position() : GetTransform().Position();
}

void Barricade::PickCarrot() {
  if (auto* carrot = GetSceneObject().GetComponent<CarrotAnimation>()) carrot->Play();
}

void Barricade::BurstWall() {
  if (auto* wall = GetSceneObject().GetComponent<WallDestroyEffect>()) wall->Explode();
}

Engine::Transform& Barricade::LevelTransform() const { return _level->GetTransform(); }

void Barricade::PutUnit(Units::BaseUnit& unit) {
  Engine::Transform& self = unit.GetTransform();
  if (_content.parent) self.SetParent(&_content.parent->GetTransform());
  self.SetRotation(Engine::Quaternion::Identity());
  if (!_content.useHandsIK) return;
  Units::UnitHandsIK* ik = unit.HandsIK();
  if (!ik || !_content.leftHandObject || !_content.rightHandObject) return;
  // The hand targets are set before the IK is switched on, so it does not start with those of an
  // earlier barricade.
  ik->Configure(*_content.leftHandObject, *_content.rightHandObject);
  ik->SetEnabled(true);
}

void Barricade::UpdateUnitPosition(Units::BaseUnit& unit) {
  // Weight 0.5 puts the unit halfway between the two local positions; a weight of 1.4 is clamped
  // to 1 and stays at the far one.
  unit.GetTransform().SetLocalPosition(Engine::Vector3::Lerp(
      _content.localPositionFrom, _content.localPositionTo, Engine::Mathf::Clamp01(unit.Weight())));
}

void Barricade::Move() {
  const auto config = _level->Config().GetConfigForBarricade(_content.type);
  if (_content.transform) {
    // With a step of 0.02 and a speed of 5, a direction of length 1 moves the part by 0.1. The
    // direction is not normalized here, so its length scales the speed.
    _content.transform->GetTransform().Translate(
        _content.movementDirection * (Engine::Time::FixedStep * config.MovementSpeed()),
        Engine::Space::World);
  }
  _content.onMoving.Invoke();
}

void Barricade::Dispose(Units::BaseUnit& unit) {
  Engine::Transform& self = unit.GetTransform();
  // Set while the unit still hangs under the barricade's parent, so disposePosition is measured
  // from there; after the next line the same numbers would be measured from the level.
  self.SetLocalPosition(_content.disposePosition);
  self.SetParent(&LevelTransform());
  ReleaseHands(unit);
}

void Barricade::Complete(Units::BaseUnit& unit) {
  Engine::Transform& self = unit.GetTransform();
  // The unit leaves the barricade before the object may be deactivated below, otherwise it could
  // be switched off along with it. The completed event comes last, when the unit is already placed
  // and its hands are free.
  self.SetParent(&LevelTransform());
  if (_content.completePoint) self.SetPosition(_content.completePoint->GetTransform().Position());
  ReleaseHands(unit);
  if (_content.destroyOnComplete) GetSceneObject().SetActive(false);
  _content.completed.Invoke();
}

void Barricade::Skip() { _content.onSkipped.Invoke(); }

void Barricade::ReleaseHands(Units::BaseUnit& unit) const {
  if (!_content.useHandsIK) return;
  if (Units::UnitHandsIK* ik = unit.HandsIK()) ik->SetEnabled(false);
}

}  // namespace Tolvane::Track
