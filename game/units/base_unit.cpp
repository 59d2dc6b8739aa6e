/*
 * Turns a runner's contacts into changes of state, weight and barricade. Collisions and triggers
 * both end in Touch; the touched object then calls the matching Handle method back on this unit.
 * Knock-downs and passages share _state, so Kick acts only on a Free unit, and completing or
 * giving up a barricade needs IsOnBarricade. Inject has to run before OnCreate, which connects to
 * the level's events.
 */
#include "game/units/base_unit.h"

#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/di/injector.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/core/feedback_service.h"
#include "game/core/level_config.h"
#include "game/units/base_barricade.h"
#include "game/units/base_grow_item.h"
#include "game/units/base_platform_holder.h"
#include "game/units/base_unit_scripted_action.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "game/units/unit_hands_ik.h"
#include "game/units/unit_muscles_resizer.h"
#include "game/units/unit_skin_changer.h"
#include "game/units/weight_spill.h"

namespace Tolvane::Units {

void BaseUnit::Inject(Engine::Injector& in) {
  in.Field(_gameConfig);
  in.Field(_level);
  in.OptionalField(_feedback);
}

bool BaseUnit::IsPlayer() const { return dynamic_cast<const Player*>(this) != nullptr; }

// typeid on a polymorphic object gives its runtime class, so a subclass of Player compares unequal
// here.
bool BaseUnit::IsThePlayer() const { return typeid(*this) == typeid(Player); }

void BaseUnit::OnCreate() {
  _handledHolders.clear();
  _handledHolders.reserve(RESERVED_HOLDERS);
  Engine::SceneObject& self = GetSceneObject();
  // A component the unit lacks stays null, so each later use in this class has to allow for that.
  _resizer = self.GetComponent<UnitMusclesResizer>();
  _animator = self.GetComponent<Engine::Animator>();
  _collider = self.GetComponent<Engine::Collider>();
  _rigidbody = self.GetComponent<Engine::RigidBody>();
  _spill = self.GetComponent<WeightSpill>();
  _handsIK = self.GetComponent<UnitHandsIK>();
  _skinChanger = self.GetComponent<UnitSkinChanger>();
  // Must follow the lookup of _resizer, because SetWeight does nothing without one.
  SetWeight(0.0f);
  if (_animator) {
    _animator->AddEventHandler(EVENT_MULTI_COMPLETE, *this, [this] { OnMultiBarricadeComplete(); });
    _animator->AddEventHandler(EVENT_CARROT_PICK, *this, [this] { OnCarrotBarricadePick(); });
    _animator->AddEventHandler(EVENT_WALL_PUNCH, *this, [this] { OnBrokenWallPunch(); });
  }
  _started = _level->Started.Connect([this] { _isActive = true; });
  _someFinished = _level->SomeFinished.Connect([this](BaseUnit* unit) {
    // The finisher receives its own event too and stays active; the other units stop.
    if (unit != this) _isActive = false;
  });
}

// Without a resizer the unit weighs 0 whatever was set, so HandleBarricade turns it away.
float BaseUnit::Weight() const { return _resizer ? _resizer->Weight() : 0.0f; }

void BaseUnit::SetWeight(float weight) {
  if (_resizer) _resizer->SetWeight(weight);
}

void BaseUnit::OnCollision(const Engine::Collision& collision) {
  Touch(collision.sceneObject.GetComponent<InteractableObject>());
}

void BaseUnit::OnTriggerEnter(Engine::Collider& other) {
  Touch(other.GetSceneObject().GetComponent<InteractableObject>());
}

void BaseUnit::Touch(InteractableObject* interactable) {
  if (interactable) interactable->OnTouchedBy(*this);
}

// The roles swap here: the runner that made the contact gets to try the knock-down on this one.
void BaseUnit::OnTouchedBy(BaseUnit& unit) { unit.HandleOtherUnit(*this); }

void BaseUnit::HandleOtherUnit(BaseUnit& other) {
  // Kick is tested last because it has side effects and may run only once weight and state allow
  // it. When both runners report one contact, the fallen one's report stops at the Kicked test,
  // even at 0 against 0.
  if (!(Weight() >= other.Weight()) || _state == UnitState::Kicked || !other.Kick()) return;
  KnockedDownOther.Raise(other);
  if (!_feedback) return;
  // Only what happens to the player is heard: the rivals' own scuffles would be a din.
  if (IsThePlayer()) {
    _feedback->Play(Core::SoundType::Kick);
    _feedback->Vibrate(Core::VibrationType::Kick);
  } else if (other.IsThePlayer()) {
    _feedback->Play(Core::SoundType::KnockDown);
    _feedback->Vibrate(Core::VibrationType::KnockDown);
  }
}

bool BaseUnit::Kick() {
  if (_state != UnitState::Free || _gettingUp) return false;
  SetAnimatorBool(HASH_KICKED, true);
  // With the collider off, a body still driven by physics could drop through the ground, so it is
  // made kinematic first.
  if (_rigidbody) _rigidbody->SetIsKinematic(true);
  if (_collider) _collider->SetEnabled(false);
  _state = UnitState::Kicked;
  CallAfter(_gameConfig->KickStandUpDelay(), [this] { StandUp(); });
  // In single precision, as the weight is kept: a full unit (1 / 0.2 rounds to 5) spills five.
  const float weight = Weight();
  // Rounds down to whole portions, then shares the full weight among them: 0.5 gives 2 items of
  // 0.25 each. A weight of 0.15 gives 0 items, so nothing is spilled, yet the weight is still lost
  // below.
  const int count = static_cast<int>(weight / SPILL_PORTION);
  if (count >= 1 && _spill) _spill->Push(count, weight / static_cast<float>(count));
  SetWeight(0.0f);
  return true;
}

void BaseUnit::StandUp() {
  SetAnimatorBool(HASH_KICKED, false);
  // Solid again before physics takes the body back, so that it has something to stand on.
  if (_collider) _collider->SetEnabled(true);
  if (_rigidbody) _rigidbody->SetIsKinematic(false);
  _state = UnitState::Free;
  // Kick refuses while this is set, but the unit is already Free and can knock others down itself.
  _gettingUp = true;
  CallAfter(KNOCK_DOWN_GRACE, [this] { _gettingUp = false; });
}

void BaseUnit::HandleGrowItem(BaseGrowItem& item) {
  if (item.IsAvailable()) item.TakeBy(*this);
}

void BaseUnit::HandleScriptedAction(BaseUnitScriptedAction& action) {
  if (action.OnlyPlayer() && !IsThePlayer()) return;
  action.Play(*this, _animator, _rigidbody, _collider);
}

bool BaseUnit::HasHandled(const BasePlatformHolder& holder) const {
  for (const auto& handled : _handledHolders) {
    // A destroyed holder's reference gives null and so matches nothing.
    if (handled.Get() == &holder) return true;
  }
  return false;
}

void BaseUnit::HandleGrowItemsHolder(BasePlatformHolder& holder) {
  // Reaching the next platform ends the passage that carried the unit there.
  CompleteBarricade();
  if (!_handledHolders.empty()) {
    // Despawning comes before spawning, so entering the same platform twice in a row ends with a
    // spawn. This version does not skip a platform it has handled before; Bot does that in its
    // override.
    if (BasePlatformHolder* previous = _handledHolders.back().Get()) previous->DespawnItems(Color());
  }
  _handledHolders.emplace_back(holder);
  holder.SpawnItems(Color());
}

void BaseUnit::SetAnimatorBool(int hash, bool value) {
  if (_animator) _animator->SetBool(hash, value);
}

void BaseUnit::SetAnimatorTrigger(int hash) {
  if (_animator) _animator->SetTrigger(hash);
}

namespace {

struct BarricadeEntry {
  UnitState state;
  int trigger;
  bool lying;  // the capsule lies along the unit's forward axis
};

// The state decides what a bot does when its weight runs out: it gives up a two-way barricade but
// keeps moving on a one-way one. Wall and Sizif share the same entry.
BarricadeEntry EntryFor(Core::BarricadeType type) {
  using T = Core::BarricadeType;
  switch (type) {
    case T::Bike:
      return {UnitState::TwoWayBarricade, BaseUnit::HASH_BIKE, false};
    case T::Wall:
      return {UnitState::TwoWayBarricade, BaseUnit::HASH_PUSH_WALL, false};
    case T::Mountain:
      return {UnitState::OneWayBarricade, BaseUnit::HASH_MOUNTAIN, false};
    case T::Pool:
      return {UnitState::OneWayBarricade, BaseUnit::HASH_POOL_SWIM, true};
    case T::Carrot:
      return {UnitState::OneWayBarricade, BaseUnit::HASH_CARROT, false};
    case T::BrokenWall:
      return {UnitState::OneWayBarricade, BaseUnit::HASH_PUNCHING, false};
    case T::Sizif:
      return {UnitState::TwoWayBarricade, BaseUnit::HASH_PUSH_WALL, false};
  }
  // Reached only by a value outside the cases above, which is then treated like Wall.
  return {UnitState::TwoWayBarricade, BaseUnit::HASH_PUSH_WALL, false};
}

void SetCapsuleAxis(Engine::Collider* collider, Engine::CapsuleAxis axis) {
  // The cast gives null for a missing collider and for one of another shape, and both are left
  // alone.
  if (auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(collider)) capsule->SetDirection(axis);
}

}  // namespace

void BaseUnit::SetBarricade(BaseBarricade* barricade) { _barricade = barricade; }

void BaseUnit::HandleBarricade(BaseBarricade& barricade) {
  // The negated comparison turns away a NaN weight as well as 0.
  if (!(Weight() > 0.0f) || barricade.TargetUnitColor() != Color()) return;
  // Hands pinned by the barricade left behind would stay on its handles otherwise.
  if (_handsIK) _handsIK->SetEnabled(false);
  _barricade = &barricade;
  // Time and clip flags belong to one passage; left over from the last barricade, they would
  // charge weight early or block the new one's clip events.
  _timeOnBarricade = 0.0f;
  _carrotPicked = _wallPunched = _sequenceEnded = false;
  barricade.PutUnit(*this);
  // Physics may no longer move or turn the body; a bot's place comes from the barricade's
  // UpdateUnitPosition until CancelBarricade loosens this.
  if (_rigidbody) _rigidbody->SetConstraints(Engine::RigidBodyConstraints::FreezeAll);
  const BarricadeEntry entry = EntryFor(barricade.Type());
  _state = entry.state;
  SetAnimatorTrigger(entry.trigger);
  if (entry.lying) SetCapsuleAxis(_collider, Engine::CapsuleAxis::Z);
}

void BaseUnit::SpendWeight() {
  BaseBarricade* barricade = _barricade.Get();
  if (!barricade) return;
  // Single precision on purpose: the steps fall exactly where the accumulated floats put them.
  _timeOnBarricade += Engine::Time::FixedStep;
  const auto config = _gameConfig->GetConfigForBarricade(barricade->Type());
  // Charges at most once a call and keeps the surplus time. With a physics step of 0.02 and a
  // TimeStep of 0.05, for example, the third call reaches 0.06, charges once and carries 0.01
  // over.
  if (_timeOnBarricade >= config.TimeStep()) {
    _timeOnBarricade -= config.TimeStep();
    // Clamping makes a last charge larger than the weight left end at exactly 0, as with 0.03 less
    // 0.05; Bot's tests for an empty unit rely on that.
    SetWeight(Engine::Mathf::Clamp01(Weight() - config.WeightPerStep()));
  }
}

void BaseUnit::CompleteBarricade() {
  BaseBarricade* barricade = _barricade.Get();
  if (!barricade || !IsOnBarricade()) return;
  // The barricade acts while the unit is still frozen and in its barricade state; only then is it
  // released.
  barricade->Complete(*this);
  CancelBarricade();
  if (_feedback && IsThePlayer()) _feedback->Play(Core::SoundType::BarricadePassed);
}

void BaseUnit::DisposeFromBarricade() {
  BaseBarricade* barricade = _barricade.Get();
  if (!barricade || !IsOnBarricade()) return;
  barricade->Dispose(*this);
  // _barricade is kept, and Bot reads it right afterwards to find the way back to the normalize
  // point.
  CancelBarricade();
}

// Undoes what HandleBarricade set on the body. The capsule is set upright for every kind, which
// changes nothing for one that never lay down, and rotation stays frozen so that contacts cannot
// tip the runner over.
void BaseUnit::CancelBarricade() {
  _state = UnitState::Free;
  SetAnimatorTrigger(HASH_DISPOSE_BARRICADE);
  if (_rigidbody) _rigidbody->SetConstraints(Engine::RigidBodyConstraints::FreezeRotation);
  SetCapsuleAxis(_collider, Engine::CapsuleAxis::Y);
}

void BaseUnit::OnMultiBarricadeComplete() {
  if (_sequenceEnded || !IsOnBarricade()) return;
  // Only HandleBarricade lowers this again, so a clip that keeps firing cannot complete the same
  // passage twice.
  _sequenceEnded = true;
  CompleteBarricade();
}

void BaseUnit::OnCarrotBarricadePick() {
  BaseBarricade* barricade = _barricade.Get();
  if (_carrotPicked || !barricade || !IsOnBarricade()) return;
  // Raised only once the guards have passed, so an event that arrives off the barricade does not
  // use up the passage's one pick.
  _carrotPicked = true;
  barricade->PickCarrot();
}

void BaseUnit::OnBrokenWallPunch() {
  BaseBarricade* barricade = _barricade.Get();
  if (_wallPunched || !barricade || !IsOnBarricade()) return;
  // Works like _carrotPicked: one burst until HandleBarricade starts a new passage.
  _wallPunched = true;
  barricade->BurstWall();
}

}  // namespace Tolvane::Units
