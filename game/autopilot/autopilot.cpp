#include "game/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/input/input_event.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "engine/util/log.h"
#include "game/actions/unit_finish_action.h"
#include "game/core/level_config.h"
#include "game/core/player_input.h"
#include "game/track/barricade.h"
#include "game/track/grow_item.h"
#include "game/track/physics_layers.h"
#include "game/track/platform_objects_holder.h"
#include "game/units/level.h"
#include "game/units/player.h"

namespace Tolvane::Autopilot {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Track::GrowItem;

// Rays run at knee height, so the floor never counts and low steps do.
constexpr float RAY_HEIGHT = 0.5f;
// How far ahead it looks at least, and how much of the way it runs blind between two decisions
// it looks ahead besides.
constexpr float LOOK_AHEAD = 1.5f;
constexpr float BLIND_RUN_SHARE = 0.5f;
// Turning away from an obstacle, in steps of this many degrees, up to this many steps a side.
constexpr float TURN_STEP = 20.0f;
constexpr int TURN_STEPS = 7;
// The aim's unsteadiness at skill 0, in degrees either way.
constexpr float MAX_WOBBLE = 35.0f;
// How often a fresh choice at skill 0 is not the best one.
constexpr float WORSE_PICK_CHANCE = 0.6f;
// What a metre of going away from the barricade adds to an item's cost at skill 1: running back
// for an item costs the way there and the way back.
constexpr float ROUTE_WEIGHT = 1.5f;
// What an item past a rival at least as heavy adds to its cost at skill 1, in metres: brushing
// against it knocks the runner down and spills what it ate. Near the way means within this.
constexpr float RIVAL_COST = 8.0f;
constexpr float RIVAL_CLEARANCE = 2.2f;
// On a one-way barricade the runner is carried over at the barricade's own pace whatever it weighs,
// so a skilled pilot leaves with this much and does not eat to the full.
constexpr float ONE_WAY_LEAVE_WEIGHT = 0.35f;
// A two-way barricade throws off a runner whose weight runs out on the way: a skilled pilot eats
// what the push to its end costs, this many times over, and this much besides.
constexpr float TWO_WAY_MARGIN = 1.15f;
constexpr float TWO_WAY_SPARE = 0.08f;
constexpr float SHORT_OF_COMPLETE = 1.0f;
// What an item behind something solid adds to its cost, in metres.
constexpr float BLOCKED_COST = 6.0f;
// How much cheaper another item must be before the pilot changes its mind.
constexpr float SWITCH_MARGIN = 1.0f;
// Near enough to the normalize point to walk straight onto the barricade.
constexpr float LINE_UP_DISTANCE = 1.0f;
constexpr float LANE_HALF_WIDTH = 0.8f;
// A runner that dragged on and moved less than this in two checks in a row is stuck.
constexpr float HEADWAY_INTERVAL = 0.5f;
constexpr float HEADWAY_DISTANCE = 0.25f;
constexpr int STALLS_TO_ESCAPE = 2;
constexpr float ESCAPE_TURN = 100.0f;
constexpr float ESCAPE_TIME = 0.5f;
constexpr float SHUN_TIME = 6.0f;
// An item it has come no nearer to for this long is left for later (a heavier rival in the way,
// say, that it keeps going round).
constexpr float ITEM_PATIENCE = 4.0f;
constexpr float ITEM_PROGRESS = 0.3f;
// Sets the pilot's numbers apart from the ones the world draws next.
constexpr std::uint64_t PILOT_SEED_MIX = 0x9e3779b97f4a7c15ULL;
// Within this of its complete point a runner let go by its barricade went through it.
constexpr float COMPLETE_POINT_REACH = 0.5f;
// The finger: how far past the drag threshold the drag begins, and how far from the drag's centre
// it points, as a share of the screen's height.
constexpr float BEGIN_SLACK = 6.0f;
constexpr float FINGER_REACH = 0.08f;
// Where on the screen it puts the finger down, as shares of the screen, first choice first.
constexpr std::array<Vector2, 5> TOUCH_POINTS{
    {{0.5f, 0.3f}, {0.5f, 0.2f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.45f}}};
// Everything solid but the spilled items, which runners never bump into, the gate of the runner's
// own colour, which lets it through, and the back of its own barricade, which it means to reach.
std::uint32_t ObstacleLayers(Core::UnitColor color) {
  return Engine::PhysicsWorld::AllLayers & ~(1u << Track::DROPPED_ITEMS_LAYER) &
         ~(1u << Track::GateLayer(color)) & ~(1u << Track::BARRICADE_BLOCK_LAYER);
}
// The same without the runners.
std::uint32_t SolidLayers(Core::UnitColor color) {
  return ObstacleLayers(color) & ~Track::RunnerLayersMask();
}

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

bool IsOneWay(Core::BarricadeType type) {
  using T = Core::BarricadeType;
  return type == T::Mountain || type == T::Pool || type == T::Carrot || type == T::BrokenWall;
}

// Distance from `p` to the segment from `a` to `b`, on the ground.
float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = Flat(b - a);
  const Vector3 ap = Flat(p - a);
  const float length = ab.SqrMagnitude();
  const float t = length > 1e-6f ? std::clamp(Vector3::Dot(ap, ab) / length, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Magnitude();
}

float FlatDistance(Vector3 a, Vector3 b) { return Flat(a - b).Magnitude(); }

// Turns a level direction about the vertical by `degrees` (positive turns forward towards +X).
Vector3 Turn(Vector3 v, float degrees) {
  const float r = degrees * Engine::Mathf::Deg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c + v.z * s, 0.0f, -v.x * s + v.z * c};
}

bool IsWithin(const Engine::SceneObject& object, const Engine::SceneObject& area) {
  for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    if (&t->GetSceneObject() == &area) return true;
  }
  return false;
}

}  // namespace

Autopilot::Autopilot(float skill, Hands hands)
    : _skill(std::isfinite(skill) ? Engine::Mathf::Clamp01(skill) : 0.0f), _hands(hands) {}

float Autopilot::ReactionTime() const {
  return Engine::Mathf::Lerp(SLOWEST_REACTION, FASTEST_REACTION, _skill);
}

void Autopilot::Inject(Engine::Injector& in) {
  in.OptionalField(_level);
  in.OptionalField(_config);
  in.OptionalField(_playerInput);
}

void Autopilot::OnCreate() {
  _player = GetSceneObject().GetComponent<Units::Player>();
  if (!_player) Engine::LogError("Autopilot", GetSceneObject().Name() + ": no player here to steer");
  _ui = Engine::UISystem::Of(*this);
  SeedFromWorld();
  _physics = GetWorld().TryGet<Engine::PhysicsWorld>();
  if (const auto* body = GetSceneObject().GetComponent<Engine::CapsuleCollider>())
    _bodyRadius = body->Radius();
  _holders.reserve(8);
  // A track has up to eight platforms, each passed by the player's barricade and perhaps a lift.
  _passed.reserve(16);
  if (_player) _checkedAt = _player->GetTransform().Position();
}

void Autopilot::SeedFromWorld() {
  // A copy of the world's generator gives a seed that follows the world's while the world's own
  // sequence stays untouched: the pilot is input, and input must not change what the world draws.
  Engine::Random fork = GetWorld().GetRandom();
  const std::uint64_t high = fork.NextUInt32();
  _random.Seed((high << 32u | fork.NextUInt32()) ^ PILOT_SEED_MIX);
}

void Autopilot::OnDisable() { Lift(); }

void Autopilot::OnTriggerEnter(Engine::Collider& other) {
  auto* holder = other.GetSceneObject().GetComponent<Track::PlatformObjectsHolder>();
  if (!holder) return;
  // A platform counts once, as it does for the runner: stepping back onto one changes nothing.
  for (const auto& known : _holders) {
    if (known.Get() == holder) return;
  }
  _holders.emplace_back(holder);
  _item = nullptr;
  _linedUp = false;
  _startedPassage = false;
}

void Autopilot::OnPhysicsStep() {
  if (!_player) return;
  _clock += Engine::Time::FixedStep;
  Observe();
  // Between two decisions the finger stays where it was: reacting takes time.
  if (_clock + 1e-4f < _nextDecision) return;
  _nextDecision = _clock + ReactionTime();
  Decide();
}

// ---------------------------------------------------------------- watching the runner

void Autopilot::Observe() {
  NoticeBarricadeLeft();
  CheckHeadway();
  CheckItemProgress();
}

void Autopilot::NoticeBarricadeLeft() {
  const bool on = _player->IsOnBarricade();
  if (on) _startedPassage = true;
  if (_wasOnBarricade && !on) {
    // Let go at its complete point, the runner went through; anywhere else it was thrown off.
    auto* barricade = dynamic_cast<Track::Barricade*>(_player->CurrentBarricade());
    if (barricade) {
      const auto& complete = barricade->GetContent().completePoint;
      const Vector3 at = _player->GetTransform().Position();
      const bool through =
          complete ? Vector3::Distance(at, complete->GetTransform().Position()) <= COMPLETE_POINT_REACH
                   : _player->Weight() > 0.0f;
      if (through && !IsPassed(*barricade)) _passed.emplace_back(barricade);
    }
    _linedUp = false;
  }
  _wasOnBarricade = on;
}

void Autopilot::CheckHeadway() {
  if (_clock + 1e-4f < _nextCheck) return;
  _nextCheck = _clock + HEADWAY_INTERVAL;
  const Vector3 at = _player->GetTransform().Position();
  const bool running = _fingerDown && _player->IsActive() && _player->State() == Units::UnitState::Free;
  _stalls = running && FlatDistance(at, _checkedAt) < HEADWAY_DISTANCE ? _stalls + 1 : 0;
  _checkedAt = at;
  if (_stalls < STALLS_TO_ESCAPE) return;
  // Pressed against something the rays did not see: turn aside for a moment, the other way from
  // last time, and leave the item it was after for later.
  _stalls = 0;
  if (GrowItem* item = _item.Get()) Shun(*item);
  _item = nullptr;
  _side = -_side;
  _escapeDirection = Turn(_heading, static_cast<float>(_side) * ESCAPE_TURN);
  _escapeUntil = _clock + ESCAPE_TIME;
  _nextDecision = _clock;
}

void Autopilot::CheckItemProgress() {
  GrowItem* item = _item.Get();
  if (!item || _player->State() != Units::UnitState::Free) {
    _progressItem = nullptr;
    return;
  }
  const float distance = FlatDistance(_player->GetTransform().Position(), item->GetTransform().Position());
  if (_progressItem.Get() != item || distance < _closestToItem - ITEM_PROGRESS) {
    _progressItem = item;
    _closestToItem = distance;
    _progressSince = _clock;
  } else if (_clock - _progressSince > ITEM_PATIENCE) {
    Shun(*item);
    _item = nullptr;
    _progressItem = nullptr;
  }
}

// ---------------------------------------------------------------- deciding

void Autopilot::Decide() {
  if (!_level || !_level->IsRunning() || !_player->IsActive()) {
    Idle(Goal::Idle);
    return;
  }
  switch (_player->State()) {
    case Units::UnitState::Free:
      DecideFree();
      break;
    case Units::UnitState::TwoWayBarricade:
    case Units::UnitState::OneWayBarricade: {
      // Keeps pushing forward, as a player keeps dragging, until the barricade lets go.
      _goal = Goal::Barricade;
      auto* barricade = dynamic_cast<Track::Barricade*>(_player->CurrentBarricade());
      _target = barricade ? std::optional(barricade->Position()) : std::nullopt;
      Drag({0.0f, 1.0f});
      break;
    }
    case Units::UnitState::Scripted:
    case Units::UnitState::VictoryRun:
      // A scripted action or the finish moves the runner; the victory run goes straight on.
      Idle(_level->FinishedUnit() == _player ? Goal::Finish : _goal);
      break;
    case Units::UnitState::Kicked:
      Lift();
      break;
  }
}

void Autopilot::DecideFree() {
  Track::PlatformObjectsHolder* holder = CurrentHolder();
  Track::Barricade* barricade = holder ? NextBarricade(*holder) : nullptr;
  if (barricade != _barricade.Get()) {
    _barricade = barricade;
    _linedUp = false;
  }
  const float weight = _player->Weight();
  if (holder && weight < LeaveWeight(barricade)) {
    if (GrowItem* item = ChooseItem(*holder, barricade)) {
      _item = item;
      _goal = Goal::Collect;
      SteerTo(item->GetTransform().Position());
      return;
    }
  }
  _item = nullptr;
  if (!barricade) {
    _goal = Goal::Finish;
    SteerTo(FinishPoint());
  } else if (weight > 0.0f) {
    _goal = Goal::Barricade;
    SteerTo(BarricadeApproach(*barricade));
  } else {
    // Nothing to eat and nothing to spend: wait for the items to grow back.
    Idle(Goal::Idle);
  }
}

float Autopilot::LeaveWeight(const Track::Barricade* barricade) const {
  if (!barricade) return 1.0f;
  if (IsOneWay(barricade->Type())) {
    // Between two walls of a row a skilled pilot goes on with whatever it has left.
    if (_startedPassage) return Engine::Mathf::Lerp(1.0f, 0.0f, _skill);
    return Engine::Mathf::Lerp(1.0f, ONE_WAY_LEAVE_WEIGHT, _skill);
  }
  const auto& complete = barricade->GetContent().completePoint;
  if (!_config || !complete) return 1.0f;
  const auto config = _config->GetConfigForBarricade(barricade->Type());
  if (!(config.MovementSpeed() > 0.0f) || !(config.TimeStep() > 0.0f)) return 1.0f;
  // The barricade is pushed until the runner on it reaches the next platform, a little short of
  // the complete point.
  const float push = std::max(
      0.0f, FlatDistance(complete->GetTransform().Position(), barricade->Position()) - SHORT_OF_COMPLETE);
  const float cost = push / config.MovementSpeed() / config.TimeStep() * config.WeightPerStep();
  const float enough = std::min(1.0f, cost * TWO_WAY_MARGIN + TWO_WAY_SPARE);
  return Engine::Mathf::Lerp(1.0f, enough, _skill);
}

void Autopilot::Idle(Goal goal) {
  _goal = goal;
  _target.reset();
  Lift();
}

Track::PlatformObjectsHolder* Autopilot::CurrentHolder() {
  if (!_holders.empty()) {
    if (Track::PlatformObjectsHolder* last = _holders.back().Get()) return last;
  }
  if (_player->HandledHoldersCount() == 0) return nullptr;
  // Put on the runner after it had entered its platform: the nearest holder is the one it is in.
  Track::PlatformObjectsHolder* nearest = nullptr;
  float nearestDistance = 0.0f;
  const Vector3 at = _player->GetTransform().Position();
  for (Track::PlatformObjectsHolder* holder : GetWorld().FindAll<Track::PlatformObjectsHolder>()) {
    const float d = Vector3::Distance(at, holder->GetTransform().Position());
    if (!nearest || d < nearestDistance) {
      nearest = holder;
      nearestDistance = d;
    }
  }
  if (nearest) _holders.emplace_back(nearest);
  return nearest;
}

Track::Barricade* Autopilot::NextBarricade(Track::PlatformObjectsHolder& holder) const {
  // A platform without barricades ends the track.
  if (holder.GetContent().barricadesOnPlatform.empty()) return nullptr;
  Track::Barricade* barricade = holder.GetBarricadeFor(*_player);
  return barricade && !IsPassed(*barricade) ? barricade : nullptr;
}

bool Autopilot::IsPassed(const Track::Barricade& barricade) const {
  return std::any_of(_passed.begin(), _passed.end(), [&](const auto& b) { return b.Get() == &barricade; });
}

GrowItem* Autopilot::ChooseItem(Track::PlatformObjectsHolder& holder, Track::Barricade* barricade) {
  // The few nearest available items of its colour, nearest first.
  std::array<GrowItem*, CANDIDATE_COUNT> nearest{};
  std::array<float, CANDIDATE_COUNT> distances{};
  std::size_t count = 0;
  const Vector3 at = _player->GetTransform().Position();
  for (const auto& ref : holder.GetContent().growItemsOnPlatform) {
    GrowItem* item = ref.Get();
    if (!item || item->Color() != _player->Color() || !item->IsAvailable() || IsShunned(*item)) continue;
    const float d = Vector3::Distance(at, item->GetTransform().Position());
    if (count == CANDIDATE_COUNT && d >= distances[count - 1]) continue;
    std::size_t i = count < CANDIDATE_COUNT ? count++ : count - 1;
    for (; i > 0 && distances[i - 1] > d; --i) {
      nearest[i] = nearest[i - 1];
      distances[i] = distances[i - 1];
    }
    nearest[i] = item;
    distances[i] = d;
  }
  if (count == 0) return nullptr;

  std::array<float, CANDIDATE_COUNT> costs{};
  std::size_t best = 0;
  for (std::size_t i = 0; i < count; ++i) {
    costs[i] = ItemCost(*nearest[i], barricade);
    if (costs[i] < costs[best]) best = i;
  }
  GrowItem* current = _item.Get();
  if (StillWanted(current)) {
    const auto listed =
        std::find(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(count), current);
    const float currentCost = listed != nearest.begin() + static_cast<std::ptrdiff_t>(count)
                                  ? costs[static_cast<std::size_t>(listed - nearest.begin())]
                                  : ItemCost(*current, barricade);
    return costs[best] + SWITCH_MARGIN < currentCost ? nearest[best] : current;
  }
  // A fresh choice: an unskilled pilot often goes for another of the near ones.
  if (count > 1 && _skill < 1.0f && _random.Value01() < WORSE_PICK_CHANCE * (1.0f - _skill)) {
    return nearest[static_cast<std::size_t>(_random.Range(0, static_cast<int>(count)))];
  }
  return nearest[best];
}

float Autopilot::ItemCost(const GrowItem& item, Track::Barricade* barricade) {
  const Vector3 at = _player->GetTransform().Position();
  const Vector3 itemAt = item.GetTransform().Position();
  float cost = Vector3::Distance(at, itemAt);
  if (barricade) {
    // The way on is towards the barricade: items that lead away from it cost more.
    const Vector3 goal = barricade->Position();
    cost += ROUTE_WEIGHT * _skill * std::max(0.0f, FlatDistance(itemAt, goal) - FlatDistance(at, goal));
  }
  if (PathBlocked(itemAt)) cost += BLOCKED_COST;
  if (RivalInTheWay(at, itemAt)) cost += RIVAL_COST * _skill;
  return cost;
}

bool Autopilot::RivalInTheWay(Vector3 from, Vector3 to) {
  if (_rivals.empty()) {
    for (Units::BaseUnit* unit : GetWorld().FindAll<Units::BaseUnit>()) {
      if (unit != _player) _rivals.emplace_back(unit);
    }
  }
  const float speed = _config ? _config->PlayerSpeed() : 5.0f;
  const float rivalSpeed = _config ? _config->BotsSpeed() : 4.0f;
  for (const auto& ref : _rivals) {
    const Units::BaseUnit* rival = ref.Get();
    if (!rival || !rival->IsActive() || rival->State() != Units::UnitState::Free) continue;
    if (rival->Weight() < _player->Weight()) continue;  // it is the one knocked over
    // Where it stands now, and further up the track by the time the runner gets there.
    const Vector3 now = rival->GetTransform().Position();
    const Vector3 later = now + Vector3::Forward() * (rivalSpeed * FlatDistance(from, to) / speed);
    if (DistanceToSegment(now, from, to) < RIVAL_CLEARANCE ||
        DistanceToSegment(later, from, to) < RIVAL_CLEARANCE)
      return true;
  }
  return false;
}

bool Autopilot::StillWanted(const GrowItem* item) const {
  return item && item->IsAvailable() && item->Color() == _player->Color() && !IsShunned(*item);
}

bool Autopilot::IsShunned(const GrowItem& item) const {
  return std::any_of(_shunned.begin(), _shunned.end(),
                     [&](const Shunned& s) { return s.item.Get() == &item && s.until > _clock; });
}

void Autopilot::Shun(GrowItem& item) {
  _shunned[_nextShunned] = {Engine::Ref<GrowItem>(&item), _clock + SHUN_TIME};
  _nextShunned = (_nextShunned + 1) % SHUNNED_COUNT;
}

Vector3 Autopilot::BarricadeApproach(Track::Barricade& barricade) {
  const Vector3 onto = barricade.Position();
  const Engine::Transform* normalize = barricade.NormalizePoint();
  if (!normalize || _linedUp) return onto;
  // Lined up at the normalize point, or already in the lane between it and the barricade: walk on.
  const Vector3 at = Flat(_player->GetTransform().Position());
  const Vector3 from = Flat(normalize->Position());
  const Vector3 lane = Flat(onto) - from;
  const float length = lane.Magnitude();
  const Vector3 offset = at - from;
  bool inLane = false;
  if (length > 1e-3f) {
    const float along = Vector3::Dot(offset, lane / length);
    inLane =
        along >= 0.0f && along <= length && (offset - lane / length * along).Magnitude() <= LANE_HALF_WIDTH;
  }
  if (offset.Magnitude() <= LINE_UP_DISTANCE || inLane) {
    _linedUp = true;
    return onto;
  }
  return normalize->Position();
}

Vector3 Autopilot::FinishPoint() {
  if (!_finish) _finish = GetWorld().FindFirst<Actions::UnitFinishAction>();
  if (const auto* finish = _finish.Get()) return finish->GetTransform().Position();
  return _player->GetTransform().Position() + Vector3::Forward() * 10.0f;  // the track runs along +Z
}

// ---------------------------------------------------------------- steering

void Autopilot::SteerTo(Vector3 target) {
  _target = target;
  const Vector3 to = Flat(target - _player->GetTransform().Position());
  const float distance = to.Magnitude();
  Vector3 desired = distance > 1e-3f ? to / distance : Vector3::Forward();
  if (_skill < 1.0f) {
    _wobble = 0.5f * _wobble + 0.5f * _random.Range(-1.0f, 1.0f);
    desired = Turn(desired, _wobble * MAX_WOBBLE * (1.0f - _skill));
  }
  if (_clock < _escapeUntil) desired = _escapeDirection;
  const float speed = _config ? _config->PlayerSpeed() : 5.0f;
  const float lookAhead = LOOK_AHEAD + BLIND_RUN_SHARE * speed * ReactionTime();
  _heading = AvoidObstacles(desired, std::clamp(distance, 0.3f, lookAhead));
  Drag({_heading.x, _heading.z});
}

Vector3 Autopilot::AvoidObstacles(Vector3 desired, float reach) {
  if (IsClear(desired, reach)) return desired;
  // Turn away a little more each time, on the side that worked last first, so that it keeps
  // going round an obstacle the same way.
  for (int step = 1; step <= TURN_STEPS; ++step) {
    for (const int side : {_side, -_side}) {
      const Vector3 turned = Turn(desired, static_cast<float>(side * step) * TURN_STEP);
      if (IsClear(turned, reach)) {
        _side = side;
        return turned;
      }
    }
  }
  return Turn(desired, static_cast<float>(_side) * 90.0f);
}

bool Autopilot::IsClear(Vector3 direction, float reach) {
  if (!_physics) return true;
  const Vector3 at = _player->GetTransform().Position() + Vector3::Up() * RAY_HEIGHT;
  const Vector3 across{direction.z, 0.0f, -direction.x};
  // The middle and both shoulders, starting just outside the body.
  for (const float shoulder : {0.0f, 0.9f, -0.9f}) {
    const Vector3 from = at + direction * (_bodyRadius + 0.05f) + across * (shoulder * _bodyRadius);
    const auto hit = _physics->Raycast(from, direction, reach, ObstacleLayers(_player->Color()), false);
    if (!hit) continue;
    const auto* unit = hit->collider->GetSceneObject().GetComponentInParent<Units::BaseUnit>();
    // A lighter rival is knocked over, not avoided; a lying one cannot be touched at all.
    if (unit &&
        (unit == _player || unit->State() == Units::UnitState::Kicked || unit->Weight() < _player->Weight()))
      continue;
    return false;
  }
  return true;
}

bool Autopilot::PathBlocked(Vector3 to) {
  if (!_physics) return false;
  const Vector3 at = _player->GetTransform().Position() + Vector3::Up() * RAY_HEIGHT;
  const Vector3 way = Flat(to - at);
  const float distance = way.Magnitude();
  if (distance <= _bodyRadius) return false;
  return _physics->Raycast(at, way, distance, SolidLayers(_player->Color()), false).has_value();
}

// ---------------------------------------------------------------- the finger

void Autopilot::Drag(Vector2 direction) {
  if (!_ui) return;
  if (_hands == Hands::Keys) {
    HoldKeys(direction);
    return;
  }
  const float length = direction.Magnitude();
  if (length < 1e-4f) {
    Lift();
    return;
  }
  const Vector2 d = direction / length;
  Engine::InputQueue& queue = _ui->GetInputQueue();
  // The interface ends a drag by itself when the app loses focus or goes to the background; the
  // press is routed in the frame after it was queued, so only from then on does it show.
  const std::uint64_t frame = GetWorld().GetTime().FrameCount();
  if (_fingerDown && frame > _pressFrame && !_ui->IsDragging()) _fingerDown = false;
  if (!_fingerDown) {
    const auto touch = FindTouchPoint();
    if (!touch) return;  // something covers the touch area; try again next time
    queue.Push(Engine::PointerDown{POINTER_ID, *touch});
    // The drag begins with the first move past the threshold; its centre is where the line to
    // that move crosses the threshold.
    _fingerAt = *touch + d * (_ui->DragThreshold() + BEGIN_SLACK);
    _dragCentre = *touch + d * _ui->DragThreshold();
    queue.Push(Engine::PointerMove{POINTER_ID, _fingerAt});
    _fingerDown = true;
    _pressFrame = frame;
  }
  const Vector2 at = _dragCentre + d * (FINGER_REACH * _ui->ScreenSize().y);
  if ((at - _fingerAt).SqrMagnitude() < 0.25f) return;
  queue.Push(Engine::PointerMove{POINTER_ID, at});
  _fingerAt = at;
}

void Autopilot::Lift() {
  if (_hands == Hands::Keys) {
    HoldKeys(Vector2::Zero());
    return;
  }
  if (!_fingerDown) return;
  _fingerDown = false;
  if (_ui) _ui->GetInputQueue().Push(Engine::PointerUp{POINTER_ID, _fingerAt});
}

std::optional<Vector2> Autopilot::FindTouchPoint() const {
  if (!_playerInput) return std::nullopt;
  const Vector2 screen = _ui->ScreenSize();
  for (const Vector2 share : TOUCH_POINTS) {
    const Vector2 point{share.x * screen.x, share.y * screen.y};
    const Engine::SceneObject* hit = _ui->Raycast(point);
    if (hit && IsWithin(*hit, _playerInput->GetSceneObject())) return point;
  }
  return std::nullopt;
}

void Autopilot::HoldKeys(Vector2 direction) {
  if (!_ui) return;
  const float length = direction.Magnitude();
  const Vector2 d = length < 1e-4f ? Vector2::Zero() : direction / length;
  // sin 22.5 degrees: past it a key's axis counts, so diagonals hold two keys.
  constexpr float REACH = 0.38268343f;
  const std::array<bool, 4> wanted{(d.x < -REACH), (d.x > REACH), (d.y > REACH), (d.y < -REACH)};
  const std::uint64_t frame = GetWorld().GetTime().FrameCount();
  const Engine::Input& input = _ui->GetInput();
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const auto key = static_cast<Engine::Direction>(i);
    // The interface lets go of every key when the app loses focus; what was routed since counts.
    if (frame > _keysFrame) _keysHeld[i] = input.IsHeld(key);
    if (wanted[i] == _keysHeld[i]) continue;
    _keysHeld[i] = wanted[i];
    _keysFrame = frame;
    if (wanted[i]) {
      _ui->GetInputQueue().Push(Engine::DirectionDown{key});
    } else {
      _ui->GetInputQueue().Push(Engine::DirectionUp{key});
    }
  }
}

}  // namespace Tolvane::Autopilot
