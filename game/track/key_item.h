#pragma once
// A key lying on the track, turning slowly. The player running through it gains one key, up to
// three; at the limit the key stops turning and stays, untouchable. Bots pass through it.
#include "engine/tween/tween_handle.h"
#include "game/units/unit_fly_object.h"

namespace Tolvane::Core {
class FeedbackService;
class GameDataRepository;
}  // namespace Tolvane::Core

namespace Tolvane::Track {

class KeyItem : public Units::UnitFlyObject {
 public:
  static constexpr float SPIN_DURATION = 2.0f;

  void Inject(Engine::Injector& in) override;
  void OnFirstFrame() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnDestroy() override;

  bool IsSpinning() const { return _animation.IsActive(); }

 private:
  Core::GameDataRepository* _gameData = nullptr;
  Core::FeedbackService* _feedback = nullptr;
  Engine::TweenHandle _animation;
};

}  // namespace Tolvane::Track
