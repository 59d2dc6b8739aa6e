/*
 * Spins the key with an endless tween until a player touches it. That touch switches the trigger
 * off, which also marks the key as used; below the limit the key is then counted and flown to the
 * player.
 */
#include "game/track/key_item.h"

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "engine/tween/tween.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/units/player.h"

namespace Tolvane::Track {

void KeyItem::Inject(Engine::Injector& in) {
  in.Field(_gameData);
  in.OptionalField(_feedback);
}

void KeyItem::OnFirstFrame() {
  // Linear easing keeps the speed even where one turn meets the next.
  _animation = Engine::Tween::RotateBy(GetTransform(), {0.0f, 360.0f, 0.0f}, SPIN_DURATION)
                   .SetEase(Engine::Ease::Linear)
                   .SetLoops(-1, Engine::LoopType::Incremental);
}

void KeyItem::OnTriggerEnter(Engine::Collider& other) {
  auto* player = other.GetSceneObject().GetComponentInParent<Units::Player>();
  if (!player || !IsTriggerColliderEnabled()) return;
  _animation.Kill();
  SetTriggerColliderEnabled(false);
  if (_gameData->Keys.Value() >= Core::GameDataRepository::MAX_KEYS) return;
  _gameData->Keys.SetValue(_gameData->Keys.Value() + 1);
  if (_feedback) _feedback->Play(Core::SoundType::Key);
  FlyTo(*player, [this] { GetSceneObject().SetActive(false); });
}

// The spin loops without end, so a key nobody touched has to stop it here.
void KeyItem::OnDestroy() { _animation.Kill(); }

}  // namespace Tolvane::Track
