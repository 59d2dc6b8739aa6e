#pragma once
// The wheel of fortune at the finish. It spins seven to eight full turns, stops on one of ten
// sectors and either boosts the player (special weight and one flying item per unit of value) or,
// on a negative sector, takes weight away step by step.
#include <array>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/di/template.h"

namespace Engine {
class Container;
class Random;
}  // namespace Engine
namespace Tolvane::Core {
class FeedbackService;
}  // namespace Tolvane::Core
namespace Tolvane::Units {
class Player;
}  // namespace Tolvane::Units

namespace Tolvane::Actions {

class BoostRoulette : public Engine::Component {
 public:
  static constexpr int SECTOR_COUNT = 10;
  static constexpr float SECTOR_DEGREES = 36.0f;
  static constexpr std::array<int, SECTOR_COUNT> BOOST_VALUES{10, 7, 5, -7, 3, 5, -7, 7, 3, -7};
  static constexpr float SPIN_DURATION = 2.0f;
  static constexpr float SLOWDOWN_DURATION = 1.5f;
  static constexpr float BOOST_DELAY = 1.5f;
  static constexpr float ITEM_FLIGHT = 0.4f;
  static constexpr float WEIGHT_STEP = 0.1f;
  static constexpr float LOSS_STEP_WAIT = 1.0f;

  struct Content {
    // The wheel that spins about its own z axis.
    Engine::Ref<Engine::SceneObject> rotatableElement;
    // The boost item flying from the wheel to the player; made through the level's container.
    Engine::Template itemPrefab;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // The sector a wheel stops on, from its world Euler angle about z in degrees, [0, 360).
  static int SectorAt(float worldEulerZ);
  static int ValueOf(int sector) { return BOOST_VALUES[static_cast<std::size_t>(sector)]; }
  // The turns of one spin before the last slowing one: [6, 6.1] for six draws in ten, else [6, 7].
  static float DrawTurns(Engine::Random& random);

  // Spins the wheel for `player`; `onStop` runs once the wheel stands still, before any weight
  // changes, and `onComplete` once the boost or loss is over. A second Play replaces both.
  void Play(Units::Player& player, std::function<void()> onStop, std::function<void()> onComplete);
  // The sector of the last stop, or -1 before the first.
  int LastSector() const { return _lastSector; }

  void Inject(Engine::Injector& in) override;
  // While the wheel turns, a tick is heard each time a sector passes the pointer.
  void OnFrame() override;

 private:
  void Rotate();
  int SectorNow() const;
  void OnRotationStopped();
  void Increase(int count);
  void Decrease(int count);
  void LaunchItem();
  void Complete();

  Content _content;
  Engine::Container* _container = nullptr;
  std::function<void()> _callbackRotation;
  std::function<void()> _callbackComplete;
  Engine::Ref<Units::Player> _player;
  int _lastSector = -1;
  Core::FeedbackService* _feedback = nullptr;
  bool _spinning = false;
  int _tickedSector = -1;
};

}  // namespace Tolvane::Actions
