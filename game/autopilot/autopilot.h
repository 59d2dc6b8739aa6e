#pragma once
// Plays the race for the player the way a finger does: it presses on the touch area, drags towards
// where the runner should go and lifts the finger again, through the interface's input queue, so
// the player's own drag handling moves the runner. Given the keys instead, it holds the arrow
// keys nearest the way it wants to go (one of eight ways) through the same queue.
//
// On each platform it eats items of its colour until it is full or none is left, walks to its
// barricade and keeps pushing until it is through, then runs on to the finish and lets the finish
// play out.
//
// Skill (0..1) sets how well it plays: a skilled pilot takes the best item on the way and reacts
// within a few hundredths of a second; an unskilled one often picks a worse item, aims unsteadily
// and reacts more than half a second late. Random choices come from a generator of its own, started
// from the world's without drawing on it: a seeded run repeats exactly, and the world's numbers are
// the same whether a finger, a recording or the autopilot plays.
//
// It looks a little way ahead with rays against the track's solid parts and against rivals that
// would knock it down, and steers around them; a runner that stops making headway turns aside for
// a moment and gives up on the item it wanted for a while.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/util/random.h"

namespace Engine {
class UISystem;
class PhysicsWorld;
}  // namespace Engine
namespace Tolvane::Units {
class Level;
}  // namespace Tolvane::Units
namespace Tolvane::Core {
class LevelConfig;
class PlayerInput;
}  // namespace Tolvane::Core
namespace Tolvane::Track {
class PlatformObjectsHolder;
class Barricade;
class GrowItem;
}  // namespace Tolvane::Track
namespace Tolvane::Actions {
class UnitFinishAction;
}  // namespace Tolvane::Actions

namespace Tolvane::Units {
class BaseUnit;
class Player;
}  // namespace Tolvane::Units

namespace Tolvane::Autopilot {

class Autopilot : public Engine::Component {
 public:
  // What the program binds in the project container while the autopilot is switched on, so that
  // whoever reads the game's state knows of it between races too.
  // What it steers with.
  enum class Hands : int { Finger = 0, Keys = 1 };
  struct Settings {
    float skill = 1.0f;
    Hands hands = Hands::Finger;
  };

  enum class Goal : int { Idle = 0, Collect = 1, Barricade = 2, Finish = 3 };
  static constexpr std::array<std::string_view, 4> GOAL_NAMES{"idle", "collect", "barricade", "finish"};
  static constexpr std::string_view ToString(Goal goal) { return GOAL_NAMES[static_cast<std::size_t>(goal)]; }

  // Its finger, apart from the mouse and the touch screen's.
  static constexpr int POINTER_ID = 7;
  // Seconds from seeing to steering, at skill 0 and at skill 1.
  static constexpr float SLOWEST_REACTION = 0.6f;
  static constexpr float FASTEST_REACTION = 0.05f;

  // `skill` is held to 0..1.
  explicit Autopilot(float skill, Hands hands = Hands::Finger);

  float Skill() const { return _skill; }
  Hands GetHands() const { return _hands; }
  Goal CurrentGoal() const { return _goal; }
  // Where it is heading: the item, the barricade's approach, the finish line; none when idle or
  // when the runner moves by itself.
  std::optional<Engine::Vector3> Target() const { return _target; }
  // Seconds between two decisions.
  float ReactionTime() const;

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  // A level taken away mid-drag must not leave the finger on the screen.
  void OnDisable() override;

 private:
  // An item it gave up on, and until when.
  struct Shunned {
    Engine::Ref<Track::GrowItem> item;
    float until = 0.0f;
  };
  static constexpr std::size_t SHUNNED_COUNT = 8;
  // How many of the nearest items a decision weighs up.
  static constexpr std::size_t CANDIDATE_COUNT = 4;

  void SeedFromWorld();
  void Observe();
  void NoticeBarricadeLeft();
  void CheckHeadway();
  void CheckItemProgress();
  void Decide();
  void DecideFree();
  void Idle(Goal goal);

  Track::PlatformObjectsHolder* CurrentHolder();
  Track::Barricade* NextBarricade(Track::PlatformObjectsHolder& holder) const;
  bool IsPassed(const Track::Barricade& barricade) const;
  Track::GrowItem* ChooseItem(Track::PlatformObjectsHolder& holder, Track::Barricade* barricade);
  float ItemCost(const Track::GrowItem& item, Track::Barricade* barricade);
  // The weight it eats up to before it heads for `barricade`.
  float LeaveWeight(const Track::Barricade* barricade) const;
  bool RivalInTheWay(Engine::Vector3 from, Engine::Vector3 to);
  bool StillWanted(const Track::GrowItem* item) const;
  bool IsShunned(const Track::GrowItem& item) const;
  void Shun(Track::GrowItem& item);
  Engine::Vector3 BarricadeApproach(Track::Barricade& barricade);
  Engine::Vector3 FinishPoint();

  // Heads for `target` around whatever stands in the way.
  void SteerTo(Engine::Vector3 target);
  Engine::Vector3 AvoidObstacles(Engine::Vector3 desired, float reach);
  bool IsClear(Engine::Vector3 direction, float reach);
  bool PathBlocked(Engine::Vector3 to);

  // The finger: down on the touch area, the drag's centre, and where it points.
  void Drag(Engine::Vector2 direction);
  void Lift();
  std::optional<Engine::Vector2> FindTouchPoint() const;
  // The keys: those within 67.5 degrees of `direction` held, the others let go.
  void HoldKeys(Engine::Vector2 direction);

  float _skill = 1.0f;
  Hands _hands = Hands::Finger;
  std::array<bool, 4> _keysHeld{};  // by Engine::Direction
  std::uint64_t _keysFrame = 0;     // when they last changed
  Units::Player* _player = nullptr;
  Units::Level* _level = nullptr;
  Core::LevelConfig* _config = nullptr;
  Core::PlayerInput* _playerInput = nullptr;
  Engine::UISystem* _ui = nullptr;
  Engine::PhysicsWorld* _physics = nullptr;
  float _bodyRadius = 0.4f;

  Goal _goal = Goal::Idle;
  std::optional<Engine::Vector3> _target;
  float _clock = 0.0f;
  float _nextDecision = 0.0f;
  float _wobble = 0.0f;
  Engine::Random _random;
  // The way the finger points now, in the level, and the side it turns to round obstacles.
  Engine::Vector3 _heading = Engine::Vector3::Forward();
  int _side = 1;

  // The platforms entered, the last one being where the runner is.
  std::vector<Engine::Ref<Track::PlatformObjectsHolder>> _holders;
  // The other runners, found once.
  std::vector<Engine::Ref<Units::BaseUnit>> _rivals;
  Engine::Ref<Track::GrowItem> _item;
  Engine::Ref<Track::Barricade> _barricade;
  bool _linedUp = false;
  // Whether the runner has been on a barricade of this platform (a row of walls is several).
  bool _startedPassage = false;
  std::vector<Engine::Ref<Track::Barricade>> _passed;
  std::array<Shunned, SHUNNED_COUNT> _shunned{};
  std::size_t _nextShunned = 0;
  Engine::Ref<Actions::UnitFinishAction> _finish;
  bool _wasOnBarricade = false;

  // Headway: where the runner stood at the last check, and how many checks in a row it stood still.
  Engine::Vector3 _checkedAt;
  float _nextCheck = 0.0f;
  int _stalls = 0;
  float _escapeUntil = 0.0f;
  Engine::Vector3 _escapeDirection;
  // Progress towards the item it is after: how near it has come, and since when no nearer.
  Engine::Ref<Track::GrowItem> _progressItem;
  float _closestToItem = 0.0f;
  float _progressSince = 0.0f;

  bool _fingerDown = false;
  std::uint64_t _pressFrame = 0;
  Engine::Vector2 _dragCentre;
  Engine::Vector2 _fingerAt;
};

}  // namespace Tolvane::Autopilot
