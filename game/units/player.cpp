/*
 * Turns the drag into the runner's movement once per physics step, with the unit's state choosing
 * between free running, the two kinds of barricade push and the victory run. Free running sets the
 * body's velocity, the pushes move the barricade and then place the runner by it, and the victory
 * run moves the transform directly. Holders reached and the finish line feed one counter of
 * platforms and money, while eating adds sound, vibration and flash to what the base class does.
 */
#include "game/units/player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/di/injector.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigid_body.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/core/level_config.h"
#include "game/core/level_data_repository.h"
#include "game/core/player_input.h"
#include "game/core/saturating_add.h"
#include "game/units/base_barricade.h"
#include "game/units/base_grow_item.h"
#include "game/units/level.h"
#include "game/units/unit_skin_changer.h"

namespace Tolvane::Units {

void Player::Inject(Engine::Injector& in) {
  BaseUnit::Inject(in);
  in.Field(_playerInput);
  in.Field(_levelData);
  in.Field(_gameData);
}

void Player::OnCreate() {
  BaseUnit::OnCreate();
  // Over the finish line is past the last platform's barricade.
  _finished = GetLevel().SomeFinished.Connect([this](BaseUnit* unit) {
    // The level raises this for whichever unit finishes, so rivals must be filtered out or their
    // finishes would pay the player.
    if (unit == this) CountPassedPlatform();
  });
}

void Player::OnFirstFrame() {
  if (SkinChanger()) SkinChanger()->SetCurrentType(_gameData->UnitSkinType);
}

float Player::HeadingOf(Engine::Vector2 input) {
  // x comes first so that angles count from straight up: (1, 0) gives 90, (0, -1) gives 180, and
  // no drag at all gives 0.
  return std::atan2(input.x, input.y) * Engine::Mathf::Rad2Deg;
}

// The rise is geometric: weight 0 plays at pitch 1, weight 0.5 at about 1.22 and weight 1 at
// 1.4983.
float Player::EatenPitch(float weight) { return std::pow(EATEN_PITCH_RISE, Engine::Mathf::Clamp01(weight)); }

void Player::OnPhysicsStep() {
  if (!IsActive()) {
    // The step ends here for an inactive unit, so a loop still playing has to be stopped first.
    UpdateEffortSound({});
    return;
  }
  const Engine::Vector2 input = _playerInput->MovementInput();
  if (GetAnimator()) GetAnimator()->SetBool(HASH_BARRICADE_IDLE, input.y <= 0.0f);
  switch (State()) {
    case UnitState::Free:
      RunFree(input);
      break;
    case UnitState::TwoWayBarricade:
      PushTwoWay(input);
      break;
    case UnitState::OneWayBarricade:
      PushOneWay(input);
      break;
    case UnitState::VictoryRun:
      RunVictory(input);
      break;
    default:
      // Lying, or played by an action.
      break;
  }
  UpdateEffortSound(input);
}

void Player::OnDisable() { UpdateEffortSound({}); }

void Player::UpdateEffortSound(Engine::Vector2 input) {
  if (!Feedback()) return;
  const bool pushing = IsActive() && IsOnBarricade() && CurrentBarricade() && input.y > 0.0f;
  // The loop is touched only when the wanted state changes, not on every physics step.
  if (pushing != Feedback()->LoopWanted(Core::SoundType::BarricadeEffort))
    Feedback()->SetLoop(Core::SoundType::BarricadeEffort, pushing);
}

void Player::RunFree(Engine::Vector2 input) {
  const bool zero = IsZeroInput(input);
  if (GetAnimator()) GetAnimator()->SetBool(HASH_RUNNING, !zero);
  Engine::RigidBody* body = GetRigidbody();
  if (!body) return;
  // The vertical speed is carried over in both branches below; writing 0 instead would cancel a
  // fall at every step.
  const float vy = body->Velocity().y;
  if (zero) {
    body->SetVelocity({0.0f, vy, 0.0f});
    return;
  }
  GetTransform().SetRotation(Engine::Quaternion::Euler(0.0f, HeadingOf(input), 0.0f));
  // Read after the rotation is set, so the velocity follows this step's drag and not the previous
  // heading.
  const Engine::Vector3 forward = GetTransform().Forward();
  const float speed = Config().PlayerSpeed();
  body->SetVelocity({forward.x * speed, vy, forward.z * speed});
}

void Player::PushTwoWay(Engine::Vector2 input) {
  BaseBarricade* barricade = CurrentBarricade();
  // Letting go, dragging away or running out of weight throws the runner off at once.
  if (!barricade || !(input.y > 0.0f) || !(Weight() > 0.0f)) {
    DisposeFromBarricade();
    return;
  }
  SpendWeight();
  barricade->Move();
  barricade->UpdateUnitPosition(*this);
}

void Player::PushOneWay(Engine::Vector2 input) {
  BaseBarricade* barricade = CurrentBarricade();
  // Lifting the finger only pauses a one-way passage.
  if (!barricade || !(input.y > 0.0f)) return;
  // Running out of weight doesn't stop a one-way push, unlike a two-way one: the barricade still
  // moves, at no cost.
  if (Weight() > 0.0f) SpendWeight();
  barricade->Move();
  barricade->UpdateUnitPosition(*this);
}

void Player::RunVictory(Engine::Vector2 input) {
  // A drag straight to the side (90 degrees) turns the model only 45.
  const float heading = std::clamp(HeadingOf(input), -VICTORY_RUN_MAX_HEADING, VICTORY_RUN_MAX_HEADING);
  GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, heading, 0.0f));
  // The forward part is always 1, so the runner advances even without a drag; normalizing keeps a
  // slanted run at the same speed.
  const Engine::Vector3 direction =
      (Engine::Vector3::Forward() + Engine::Vector3::Right() * input.x).Normalized();
  GetTransform().Translate(direction * Config().PlayerSpeed() * Engine::Time::FixedStep,
                           Engine::Space::World);
}

void Player::HandleGrowItemsHolder(BasePlatformHolder& holder) {
  if (HasHandled(holder)) return;
  // The first holder is where the race starts: standing in it has passed nothing.
  const bool arrived = HandledHoldersCount() > 0;
  BaseUnit::HandleGrowItemsHolder(holder);
  if (arrived) CountPassedPlatform();
}

void Player::CountPassedPlatform() {
  // With three holders, the first adds nothing, the second and third add one each and the finish
  // line adds the last: three platforms.
  _levelData->CompletedPlatformsCount = Core::SaturatingAdd(_levelData->CompletedPlatformsCount, 1);
  _levelData->EarnedMoney = Core::SaturatingAdd(_levelData->EarnedMoney, Config().MoneyPerPlatform());
}

void Player::HandleGrowItem(BaseGrowItem& item) {
  // The weights before and after tell whether the item fed the runner; one that leaves the weight
  // unchanged makes no sound here.
  const float before = Weight();
  BaseUnit::HandleGrowItem(item);
  const float after = Weight();
  if (after > before && Feedback()) {
    Feedback()->Play(Core::SoundType::GrowItemEaten, EatenPitch(after));
    if (after >= 1.0f) {
      Feedback()->Play(Core::SoundType::FullWeight);
      Feedback()->Vibrate(Core::VibrationType::FullWeight);
    }
  }
  // No flash for the item that fills the body, nor for neutral items.
  if (Weight() < 1.0f && item.Color() == Color() && _content.consumeEffect)
    _content.consumeEffect->OnConsumed();
}

}  // namespace Tolvane::Units
