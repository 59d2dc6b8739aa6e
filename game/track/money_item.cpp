/*
 * Credits the race's earnings on a player's first touch, using the trigger's enabled state to tell
 * whether the money was already taken. The sum is added before the flight starts, so it doesn't
 * depend on the flight ending.
 */
#include "game/track/money_item.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "game/core/feedback_service.h"
#include "game/core/level_data_repository.h"
#include "game/core/saturating_add.h"
#include "game/units/player.h"

namespace Tolvane::Track {

void MoneyItem::Inject(Engine::Injector& in) {
  in.Field(_levelData);
  in.OptionalField(_feedback);
}

void MoneyItem::OnTriggerEnter(Engine::Collider& other) {
  auto* player = other.GetSceneObject().GetComponentInParent<Units::Player>();
  if (!player || !IsTriggerColliderEnabled()) return;
  SetTriggerColliderEnabled(false);
  // A negative worth counts as 0, so a touch can't lower the earnings.
  _levelData->EarnedMoney =
      Core::SaturatingAdd(_levelData->EarnedMoney, std::max(0, _content.additiveMoneyCount));
  if (_feedback) _feedback->Play(Core::SoundType::Coin);
  // The coin stays where its flight ends, at its last small scale.
  FlyTo(*player, {});
}

}  // namespace Tolvane::Track
