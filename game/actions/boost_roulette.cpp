/*
 * Spins a wheel and turns the sector it stops on into a timed change of the player's weight. Play
 * stores the callbacks and starts the tween through Rotate; OnRotationStopped reads the result
 * from the wheel's final angle, not from the draw, and starts Increase or Decrease, which both end
 * in Complete. Meanwhile OnFrame compares sectors to time the ticks.
 */
#include "game/actions/boost_roulette.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injector.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"
#include "game/core/feedback_service.h"
#include "game/units/player.h"

namespace Tolvane::Actions {

namespace {

// Six draws in ten spin for a fraction of a turn in [0, 0.1], the rest anywhere in a full turn.
constexpr int SHORT_DRAWS = 6;
constexpr float MIN_TURNS = 6.0f;
// A tenth of a turn is 36 degrees, one sector. From angle zero a short draw therefore stops on
// sector 0 or 1, worth 10 or 7.
constexpr float SHORT_MAX_TURNS = 6.1f;
constexpr float LONG_MAX_TURNS = 7.0f;

}  // namespace

int BoostRoulette::SectorAt(float worldEulerZ) {
  // The wheel turns towards negative z, so the angle is mirrored to grow with the turn. Half a
  // sector is added to centre sector 0 on zero: z = 324 gives 36 turned, 54 / 36 = 1.5, sector 1.
  const float turned = worldEulerZ > 0.0f ? 360.0f - worldEulerZ : std::fabs(worldEulerZ);
  const int sector = static_cast<int>((turned + SECTOR_DEGREES / 2.0f) / SECTOR_DEGREES);
  // The last half sector belongs to sector 0 again: z = 10 gives 350 turned, 368 / 36 = 10.2,
  // which wraps to 0.
  return sector >= SECTOR_COUNT ? 0 : sector;
}

void BoostRoulette::Inject(Engine::Injector& in) {
  _container = &in.GetContainer();
  in.OptionalField(_feedback);
}

int BoostRoulette::SectorNow() const {
  const Engine::SceneObject* wheel = _content.rotatableElement.Get();
  return SectorAt((wheel ? wheel->GetTransform() : GetTransform()).EulerAngles().z);
}

void BoostRoulette::OnFrame() {
  if (!_spinning || !_feedback) return;
  const int sector = SectorNow();
  // A frame that passes several sectors still gives one tick.
  if (sector == _tickedSector) return;
  _tickedSector = sector;
  _feedback->Play(Core::SoundType::WheelTick);
}

void BoostRoulette::Play(Units::Player& player, std::function<void()> onStop,
                         std::function<void()> onComplete) {
  _player = player;
  _callbackRotation = std::move(onStop);
  _callbackComplete = std::move(onComplete);
  Rotate();
}

float BoostRoulette::DrawTurns(Engine::Random& random) {
  // The integer range excludes 10, so 0 to 5 out of 0 to 9 are short draws.
  const float maxTurns = random.Range(0, 10) < SHORT_DRAWS ? SHORT_MAX_TURNS : LONG_MAX_TURNS;
  return random.Range(MIN_TURNS, maxTurns);
}

void BoostRoulette::Rotate() {
  const float turns = DrawTurns(GetWorld().GetRandom());
  Engine::SceneObject* wheel = _content.rotatableElement.Get();
  if (!wheel) {
    // Without a wheel the stop is read from the roulette itself, at once.
    OnRotationStopped();
    return;
  }
  Engine::Transform& t = wheel->GetTransform();
  _spinning = true;
  // Starting from the resting sector keeps a tick from sounding before the wheel has moved.
  _tickedSector = SectorNow();
  // The slowing part is one whole turn, so it leaves the stopping sector where the draw put it.
  Engine::Tween::NewSequence(GetSceneObject())
      .Append(Engine::Tween::RotateBy(t, {0.0f, 0.0f, -360.0f * turns}, SPIN_DURATION)
                  .SetEase(Engine::Ease::Linear))
      .Append(Engine::Tween::RotateBy(t, {0.0f, 0.0f, -360.0f}, SLOWDOWN_DURATION)
                  .SetEase(Engine::Ease::OutCubic))
      .AppendCallback([this] { OnRotationStopped(); });
}

void BoostRoulette::OnRotationStopped() {
  _spinning = false;
  _lastSector = SectorNow();
  if (_feedback) {
    _feedback->Play(Core::SoundType::WheelStop);
    _feedback->Vibrate(Core::VibrationType::WheelStop);
  }
  const int value = ValueOf(_lastSector);
  if (_callbackRotation) _callbackRotation();
  if (value >= 1) {
    if (Units::Player* player = _player.Get()) player->SetSpecialWeight(static_cast<float>(value));
    Increase(value);
  } else {
    Decrease(value);
  }
}

void BoostRoulette::Increase(int count) {
  // The lambda captures nothing: coroutine parameters are copied into its frame, while captures
  // would die with the temporary lambda at the first suspension.
  StartSequence([](BoostRoulette* self, int n) -> Engine::Sequence {
    co_await Engine::Wait::Seconds(BOOST_DELAY);
    for (int i = 0; i < n; ++i) {
      self->LaunchItem();
      // Waits out the flight so that the weight rises as the item arrives. A value of 7 adds 0.7
      // over about 1.5 + 7 * 0.4 = 4.3 seconds.
      co_await Engine::Wait::Seconds(ITEM_FLIGHT);
      if (Units::Player* player = self->_player.Get()) player->SetWeight(player->Weight() + WEIGHT_STEP);
    }
    self->Complete();
  }(this, count));
}

void BoostRoulette::Decrease(int count) {
  // One step of 0.1 per unit of the (negative) value, each followed by a wait; the unit's own
  // setter keeps the weight from going below zero.
  StartSequence([](BoostRoulette* self, int n) -> Engine::Sequence {
    co_await Engine::Wait::Seconds(BOOST_DELAY);
    // For -7 this is seven steps, 0.7 in all, over about 8.5 seconds; the last wait also delays
    // Complete.
    for (int i = 0; i < n; ++i) {
      if (Units::Player* player = self->_player.Get()) player->SetWeight(player->Weight() - WEIGHT_STEP);
      co_await Engine::Wait::Seconds(LOSS_STEP_WAIT);
    }
    self->Complete();
  }(this, count < 0 ? -count : count));
}

void BoostRoulette::LaunchItem() {
  Units::Player* player = _player.Get();
  // Without these no item flies, but Increase keeps its timing and still adds weight if there is a
  // player.
  if (!_container || !player || !_content.itemPrefab.build) return;
  Engine::SceneObject& item = _container->Instantiate(_content.itemPrefab, &GetSceneObject());
  item.GetTransform().SetPosition(GetTransform().Position());
  // The target is fixed at launch; the item does not follow a player who moves on.
  const Engine::Vector3 target = player->GetTransform().Position() + Engine::Vector3(0.0f, 2.0f, 0.0f);
  Engine::SceneObject* flying = &item;
  Engine::Tween::MoveTo(item.GetTransform(), target, ITEM_FLIGHT)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([flying] { flying->GetWorld().Destroy(*flying); });
}

void BoostRoulette::Complete() {
  if (_callbackComplete) _callbackComplete();
}

}  // namespace Tolvane::Actions
