/*
 * Drives a bot one physics step at a time. The unit's state is looked at first: on a barricade it
 * pushes on or gives up, and while Free it follows _target from items to the normalize point to
 * the barricade. The handlers share _targetPoint and _isReached, and contacts reported through
 * BaseUnit move the cycle on. Nothing happens until a first platform has set _lastHolder, which
 * the handlers use unchecked.
 */
#include "game/units/bot.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/level_config.h"
#include "game/core/skin_type.h"
#include "game/units/base_barricade.h"
#include "game/units/base_platform_holder.h"
#include "game/units/unit_skin_changer.h"

namespace Tolvane::Units {

void Bot::OnFirstFrame() {
  if (!SkinChanger()) return;
  const int skins = static_cast<int>(Core::SKIN_TYPE_NAMES.size());
  // Drawn from the world's own generator, and only when there is a skin changer to use the result.
  SkinChanger()->SetCurrentType(static_cast<Core::SkinType>(GetWorld().GetRandom().Range(0, skins)));
}

bool Bot::CheckDistance(Engine::Vector3 from, Engine::Vector3 to, float max) {
  return Engine::Vector3::Distance(from, to) <= max;
}

void Bot::OnPhysicsStep() {
  if (!IsActive() || !_lastHolder) return;
  switch (State()) {
    case UnitState::OneWayBarricade:
      MoveBarricade();
      break;
    case UnitState::TwoWayBarricade:
      // Tested before moving, so the step that spends the last weight still moves the barricade,
      // and the bot gives up on the next one.
      if (Weight() > 0.0f) {
        MoveBarricade();
      } else {
        DisposeFromBarricade();
        GoToNormalizePoint();
      }
      break;
    case UnitState::Free:
      switch (_target) {
        case TargetType::Item:
          HandleItemTarget();
          break;
        case TargetType::NormalizePoint:
          HandleNormalizePointTarget();
          break;
        case TargetType::Barricade:
          HandleBarricadeTarget();
          break;
      }
      break;
    default:
      break;
  }
}

void Bot::MoveBarricade() {
  BaseBarricade* barricade = CurrentBarricade();
  if (!barricade) return;
  barricade->Move();
  // On a one-way barricade the weight may already be 0; the bot then moves on without being
  // charged.
  if (Weight() > 0.0f) SpendWeight();
  barricade->UpdateUnitPosition(*this);
}

void Bot::GoToNormalizePoint() {
  BaseBarricade* barricade = CurrentBarricade();
  if (!barricade) {
    // Nothing to line up for: keep collecting rather than walk to a point that is not there.
    _target = TargetType::Item;
    _isReached = true;
    return;
  }
  _target = TargetType::NormalizePoint;
  // Copied once, so the bot walks to where the point was at this moment; without a normalize point
  // the barricade's own position serves.
  _targetPoint =
      barricade->NormalizePoint() ? barricade->NormalizePoint()->Position() : barricade->Position();
}

void Bot::HandleItemTarget() {
  if (!_isReached) {
    if (GetAnimator()) GetAnimator()->SetBool(HASH_RUNNING, true);
    // Arriving does not set _isReached; touching an item does, through HandleGrowItem.
    MoveToTargetPoint();
  } else if (Weight() < 1.0f) {
    // Also fills _targetPoint, which the next step starts walking to.
    if (_lastHolder->TryGetClosestGrowItemPosition(*this, _targetPoint)) {
      _isReached = false;
    } else if (GetAnimator()) {
      GetAnimator()->SetBool(HASH_RUNNING, false);
    }
  } else if (CurrentBarricade()) {
    GoToNormalizePoint();
  } else if (GetAnimator()) {
    GetAnimator()->SetBool(HASH_RUNNING, false);  // full, with no barricade to go to
  }
}

void Bot::HandleNormalizePointTarget() {
  if (!CheckDistance(GetTransform().Position(), _targetPoint, NORMALIZE_DISTANCE)) {
    MoveToTargetPoint();
  } else if (Weight() != 0.0f && CurrentBarricade()) {
    _target = TargetType::Barricade;
    _targetPoint = CurrentBarricade()->Position();
  } else {
    _target = TargetType::Item;
  }
}

void Bot::HandleBarricadeTarget() {
  // Asked every step, so a sequence is followed as it moves on.
  SetBarricade(_lastHolder->GetBarricadeFor(*this));
  if (!CurrentBarricade()) {
    _target = TargetType::Item;
    _isReached = true;
    return;
  }
  if (Weight() > 0.0f) {
    _targetPoint = CurrentBarricade()->Position();
    // The walk ends by contact: HandleBarricade changes the state, and OnPhysicsStep then stops
    // coming here.
    MoveToTargetPoint();
  } else {
    GoToNormalizePoint();  // knocked down on the way: the weight is gone
  }
}

void Bot::MoveToTargetPoint() {
  Engine::Transform& self = GetTransform();
  const Engine::Vector3 position = self.Position();
  const Engine::Vector3 flat{_targetPoint.x - position.x, 0.0f, _targetPoint.z - position.z};
  // Only the horizontal direction counts, so the bot stays upright; straight above or below the
  // target there is no direction to face and the old rotation stays.
  if (flat.Magnitude() > 0.0f) self.SetRotation(Engine::Quaternion::LookRotation(flat));
  const Engine::Vector3 toTarget = _targetPoint - position;
  const float distance = toTarget.Magnitude();
  const float step = Config().BotsSpeed() * Engine::Time::FixedStep;
  // Landing on the target when it is within one step prevents overshooting and a division by 0. At
  // a speed of 5 and a step time of 0.02, for example, a step is 0.1: from 0.05 away the bot
  // lands, from 2 away it covers a twentieth.
  self.SetPosition(distance <= step ? _targetPoint : position + toTarget * (step / distance));
}

void Bot::HandleGrowItemsHolder(BasePlatformHolder& holder) {
  // Touching a known platform again must not complete the current barricade or reset the target.
  if (HasHandled(holder)) return;
  BaseUnit::HandleGrowItemsHolder(holder);
  _isReached = true;
  // Has to follow the base call, which completes the passage on the old barricade.
  SetBarricade(holder.GetBarricadeFor(*this));
  _lastHolder = holder;
  _target = TargetType::Item;
}

void Bot::HandleGrowItem(BaseGrowItem& item) {
  BaseUnit::HandleGrowItem(item);
  // Set whether or not the item was taken, so the next step looks for the nearest one afresh.
  _isReached = true;
}

}  // namespace Tolvane::Units
