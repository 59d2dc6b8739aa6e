#pragma once
// A runner of a level: its colour, its weight (0 thin .. 1 fully muscled), what it is doing, and
// how it reacts to whatever it touches. It joins the race when its level starts and leaves it
// when another unit finishes first; the player and the bots move it in their physics steps.
//
// Of two runners that touch, the heavier (either at equal weight) knocks the other down: the
// fallen one spills its weight as neutral items in portions of 0.2 and stands up again after the
// level's KickStandUpDelay.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/unit_color.h"
#include "game/units/interactable_object.h"
#include "game/units/unit_state.h"

namespace Engine {
class Collider;
class RigidBody;
}  // namespace Engine
namespace Tolvane::Core {
class FeedbackService;
class LevelConfig;
}  // namespace Tolvane::Core

namespace Tolvane::Units {

class BaseBarricade;
class BaseGrowItem;
class BasePlatformHolder;
class BaseUnitScriptedAction;
class Level;
class UnitHandsIK;
class UnitMusclesResizer;
class UnitSkinChanger;
class WeightSpill;

class BaseUnit : public InteractableObject {
 public:
  // Each spilled item carries this much of a fallen unit's weight.
  static constexpr float SPILL_PORTION = 0.2f;
  // Seconds after standing up during which a runner cannot be knocked down again, so one that
  // gets up beside a heavier rival that has not moved is not laid straight back down.
  static constexpr float KNOCK_DOWN_GRACE = 1.0f;

  // This unit has just knocked the given one down (the name tags show it).
  Engine::Event<BaseUnit&> KnockedDownOther;

  static constexpr int HASH_RUNNING = Engine::Animator::StringToHash("Running");
  static constexpr int HASH_KICKED = Engine::Animator::StringToHash("Kicked");
  static constexpr int HASH_STAND_UP = Engine::Animator::StringToHash("StandUp");
  static constexpr int HASH_BIKE = Engine::Animator::StringToHash("Bike");
  static constexpr int HASH_BARRICADE_IDLE = Engine::Animator::StringToHash("BarricadeIdle");
  static constexpr int HASH_PUSH_WALL = Engine::Animator::StringToHash("PushWall");
  static constexpr int HASH_MOUNTAIN = Engine::Animator::StringToHash("Mountain");
  static constexpr int HASH_DISPOSE_BARRICADE = Engine::Animator::StringToHash("DisposeBarricade");
  static constexpr int HASH_POOL_SWIM = Engine::Animator::StringToHash("PoolSwim");
  static constexpr int HASH_CARROT = Engine::Animator::StringToHash("Carrot");
  static constexpr int HASH_PUNCHING = Engine::Animator::StringToHash("Punching");
  static constexpr int HASH_WALKING = Engine::Animator::StringToHash("Walking");

  struct Content {
    Core::UnitColor color = Core::UnitColor::Red;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = content; }

  Core::UnitColor Color() const { return _content.color; }
  // Kept by the unit's muscles resizer, which reshapes the body on every write; held to 0..1.
  float Weight() const;
  void SetWeight(float weight);
  UnitState State() const { return _state; }
  void SetState(UnitState state) { _state = state; }
  UnitHandsIK* HandsIK() const { return _handsIK; }
  // Whether this runner is the player: a Player, or a kind of runner made from one. The finish, the
  // result and what the screens show of the race go by this.
  bool IsPlayer() const;
  // The exact type: a kind of runner derived from the player is not the player. Actions for the
  // player only, and what is heard, go by this.
  bool IsThePlayer() const;
  // Started and no other unit has finished yet: its physics step steers and moves it.
  bool IsActive() const { return _isActive; }
  // The platform holders entered, in order.
  std::size_t HandledHoldersCount() const { return _handledHolders.size(); }

  // The barricade entered last, kept after it is passed or given up until ClearBarricade; null
  // when there is none or it has been destroyed.
  BaseBarricade* CurrentBarricade() const { return _barricade.Get(); }
  float TimeOnBarricade() const { return _timeOnBarricade; }
  bool IsOnBarricade() const {
    return _state == UnitState::TwoWayBarricade || _state == UnitState::OneWayBarricade;
  }
  // The passage is over: the unit is put at the barricade's complete point. Only a unit that is
  // on its barricade passes it; any other call (a passed barricade, none at all) does nothing.
  void CompleteBarricade();
  // Forgets the barricade without touching anything else.
  void ClearBarricade() { _barricade = nullptr; }

  // Called from the unit's clip events, once per passage each: the carrot comes out, the wall
  // bursts, a barricade of a sequence ends.
  static constexpr const char* EVENT_CARROT_PICK = "OnCarrotBarricadePick";
  static constexpr const char* EVENT_WALL_PUNCH = "OnBrokenWallPunch";
  static constexpr const char* EVENT_MULTI_COMPLETE = "OnMultiBarricadeComplete";

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void OnCollision(const Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Collider& other) override;
  // Another runner has run into this one.
  void OnTouchedBy(BaseUnit& unit) override;

  // What touching each kind of object does to this unit; the object's OnTouchedBy calls it.
  // Offers the item, which decides whether the unit takes it.
  virtual void HandleGrowItem(BaseGrowItem& item);
  // Arriving on a platform: the last platform's items of this colour go, this one's come.
  virtual void HandleGrowItemsHolder(BasePlatformHolder& holder);
  // Plays the action on this unit unless it is for the player only and this is not the player.
  virtual void HandleScriptedAction(BaseUnitScriptedAction& action);
  // Takes the unit onto a barricade of its colour while it has weight.
  void HandleBarricade(BaseBarricade& barricade);

 protected:
  // Knocks `other` down when this unit is at least as heavy and not lying itself.
  virtual void HandleOtherUnit(BaseUnit& other);
  bool HasHandled(const BasePlatformHolder& holder) const;

  // One physics step of progress: time accumulates, and each full TimeStep costs WeightPerStep.
  void SpendWeight();
  // Gives the barricade up at its dispose position.
  void DisposeFromBarricade();
  void SetBarricade(BaseBarricade* barricade);

  Level& GetLevel() const { return *_level; }
  // Null where nothing is to be heard or felt (a level built without the project scope).
  Core::FeedbackService* Feedback() const { return _feedback; }
  const Core::LevelConfig& Config() const { return *_gameConfig; }
  Engine::Animator* GetAnimator() const { return _animator; }
  Engine::RigidBody* GetRigidbody() const { return _rigidbody; }
  UnitSkinChanger* SkinChanger() const { return _skinChanger; }

 private:
  void Touch(InteractableObject* interactable);
  // False when the unit cannot go down now (it is down already, or busy on a barricade).
  bool Kick();
  void StandUp();
  void SetAnimatorBool(int hash, bool value);
  void SetAnimatorTrigger(int hash);
  void CancelBarricade();
  void OnMultiBarricadeComplete();
  void OnCarrotBarricadePick();
  void OnBrokenWallPunch();

  Content _content;
  UnitHandsIK* _handsIK = nullptr;
  UnitState _state = UnitState::Free;
  UnitMusclesResizer* _resizer = nullptr;
  Engine::Animator* _animator = nullptr;
  Engine::Collider* _collider = nullptr;
  Engine::RigidBody* _rigidbody = nullptr;
  UnitSkinChanger* _skinChanger = nullptr;
  std::vector<Engine::Ref<BasePlatformHolder>> _handledHolders;
  static constexpr std::size_t RESERVED_HOLDERS = 8;  // the most platforms a level has
  Engine::Ref<BaseBarricade> _barricade;
  float _timeOnBarricade = 0.0f;
  // What the clip hooks have already done in this passage: a looping clip calls them every pass.
  bool _carrotPicked = false;
  bool _gettingUp = false;  // within KNOCK_DOWN_GRACE of standing up
  bool _wallPunched = false;
  bool _sequenceEnded = false;
  Core::LevelConfig* _gameConfig = nullptr;
  Level* _level = nullptr;
  WeightSpill* _spill = nullptr;  // the items pusher beside the unit
  Core::FeedbackService* _feedback = nullptr;
  bool _isActive = false;
  Engine::Connection _started;
  Engine::Connection _someFinished;
};

}  // namespace Tolvane::Units
