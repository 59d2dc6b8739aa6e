#include "game/units/base_unit.h"

#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/actions/base_unit_scripted_action.h"
#include "game/core/level.h"
#include "game/core/level_config.h"
#include "game/shop/unit_skin_changer.h"
#include "game/track/neutral_grow_item.h"
#include "game/track/platform_objects_holder.h"
#include "game/track/unit_grow_items_pusher.h"
#include "game/units/player.h"
#include "game/units/unit_hands_ik.h"
#include "game/units/unit_muscles_resizer.h"

namespace Tolvane::InteractableObjects::Units {

void BaseUnit::Inject(Engine::Injector& in) {
  in.Field(_gameConfig);
  in.Field(_level);
}

void BaseUnit::OnCreate() {
  _handledHolders.clear();
  Engine::SceneObject& self = GetSceneObject();
  _resizer = self.GetComponent<UnitMusclesResizer>();
  _animator = self.GetComponent<Engine::Animator>();
  _collider = self.GetComponent<Engine::Collider>();
  _rigidbody = self.GetComponent<Engine::RigidBody>();
  _itemsPusher = self.GetComponent<UnitGrowItemsPusher>();
  _handsIK = self.GetComponent<UnitHandsIK>();
  _skinChanger = self.GetComponent<Systems::SkinChanger::UnitSkinChanger>();
  SetWeight(0.0f);
  _started = _level->Started.Connect([this] { _isActive = true; });
  _someFinished = _level->SomeFinished.Connect([this](BaseUnit* unit) {
    if (unit != this) _isActive = false;
  });
}

float BaseUnit::Weight() const { return _resizer ? _resizer->Weight() : 0.0f; }

void BaseUnit::SetWeight(float weight) {
  if (_resizer) _resizer->SetWeight(weight);
}

void BaseUnit::OnCollision(const Engine::Collision& collision) {
  HandleInteractableobject(collision.sceneObject.GetComponent<InteractableObject>());
}

void BaseUnit::OnTriggerEnter(Engine::Collider& other) {
  HandleInteractableobject(other.GetSceneObject().GetComponent<InteractableObject>());
}

void BaseUnit::HandleInteractableobject(InteractableObject* interactable) {
  if (!interactable) return;
  if (auto* unit = dynamic_cast<BaseUnit*>(interactable)) {
    HandleOtherUnit(*unit);
  } else if (auto* item = dynamic_cast<Items::GrowItems::BaseGrowItem*>(interactable)) {
    HandleGrowItem(*item);
  } else if (auto* holder = dynamic_cast<PlatformObjectsHolder*>(interactable)) {
    HandleGrowItemsHolder(*holder);
  } else if (auto* action = dynamic_cast<ScriptedActions::BaseUnitScriptedAction*>(interactable)) {
    HandleScriptedAction(*action);
  }
  // Money and keys handle their own triggers.
}

void BaseUnit::HandleOtherUnit(BaseUnit& other) {
  if (Weight() >= other.Weight() && _state != UnitState::Kicked) other.Kick();
}

void BaseUnit::Kick() {
  if (_state != UnitState::Free) return;
  SetAnimatorBool(HASH_KICKED, true);
  if (_rigidbody) _rigidbody->SetIsKinematic(true);
  if (_collider) _collider->SetEnabled(false);
  _state = UnitState::Kicked;
  CallAfter(_gameConfig->KickStandUpDelay(), [this] { StandUp(); });
  // In single precision, as the weight is kept: a full unit (1 / 0.2 rounds to 5) spills five.
  const float weight = Weight();
  const int count = static_cast<int>(weight / SPILL_PORTION);
  if (count >= 1 && _itemsPusher) _itemsPusher->Push(count, weight / static_cast<float>(count));
  SetWeight(0.0f);
}

void BaseUnit::StandUp() {
  SetAnimatorBool(HASH_KICKED, false);
  if (_collider) _collider->SetEnabled(true);
  if (_rigidbody) _rigidbody->SetIsKinematic(false);
  _state = UnitState::Free;
}

void BaseUnit::HandleGrowItem(Items::GrowItems::BaseGrowItem& item) {
  if (!item.IsAvailable()) return;
  const bool taken = item.TakeBy(*this);
  // Only an item really taken is this unit's to spill: one refused stays in play on the track.
  if (!taken || !_itemsPusher) return;
  if (auto* neutral = dynamic_cast<Items::GrowItems::NeutralGrowItem*>(&item))
    _itemsPusher->AddToCache(*neutral);
}

void BaseUnit::HandleScriptedAction(ScriptedActions::BaseUnitScriptedAction& action) {
  // The exact type: a kind of runner derived from the player is not the player.
  if (action.OnlyPlayer() && typeid(*this) != typeid(Player)) return;
  action.Play(*this, _animator, _rigidbody, _collider);
}

bool BaseUnit::HasHandled(const PlatformObjectsHolder& holder) const {
  for (const auto& handled : _handledHolders) {
    if (handled.Get() == &holder) return true;
  }
  return false;
}

void BaseUnit::HandleGrowItemsHolder(PlatformObjectsHolder& holder) {
  if (!_handledHolders.empty()) {
    if (PlatformObjectsHolder* previous = _handledHolders.back().Get()) previous->DespawnItems(Color());
  }
  _handledHolders.emplace_back(holder);
  holder.SpawnItems(Color());
}

void BaseUnit::SetAnimatorBool(int hash, bool value) {
  if (_animator) _animator->SetBool(hash, value);
}

}  // namespace Tolvane::InteractableObjects::Units
