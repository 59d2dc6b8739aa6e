/*
 * Plays an animator controller on a scene object, keeping a state, a time and an optional
 * cross-fade for each layer. Advance takes the transitions that are ready, plays time up to the
 * next exit point, fires the events passed on the way, then updates the animated properties and
 * poses the bones. RunIKPass comes after it and bends the limbs from that pose. Game code steers
 * all this through bools and triggers, which the transitions test. Rebind resets the state and
 * raises a generation number, by which an advance notices that an event handler has changed the
 * controller under it.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/animation/animation_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {

namespace {
const std::string EmptyName;

// Infinity gives 0 rather than 1, and NaN cannot reach a blend.
float Clamp01OrZero(float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }

std::string Describe(int hash, std::string_view name) {
  // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string (-Wrestrict).
  std::string text = name.empty() ? "with hash " : "'";
  text += name.empty() ? std::to_string(hash) : std::string(name) + "'";
  return text;
}
}  // namespace

// ---------------------------------------------------------------- set-up

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  // Warnings are remembered by hash, so a new controller may raise them afresh.
  _warned.clear();
  Rebind();
}

// Event handlers, IK limbs and the rest poses already captured survive a rebind. A bone that the
// new controller does not move therefore goes back to its rest pose instead of freezing where the
// old motion left it.
void Animator::Rebind() {
  ++_generation;  // an advance in progress stops where it is
  _values.clear();
  _layers.clear();
  _properties.clear();
  _poseBound = false;  // the new controller's motions may name other bones
  _hasIKLayer = false;
  _goals = {};
  if (!_controller) return;
  for (const AnimatorParameter& p : _controller->Parameters()) {
    // Values lie in the order of the controller's parameters, so one slot indexes both lists. A
    // trigger starts unset whatever its default says.
    _values.push_back(p.type == AnimatorParameterType::Bool && p.defaultValue);
  }
  for (std::size_t i = 0; i < _controller->_compiled.size(); ++i) {
    LayerState ls;
    ls.state = _controller->_compiled[i].defaultState;
    _layers.push_back(ls);
    _hasIKLayer = _hasIKLayer || _controller->Layers()[i].ikPass;
  }
  _properties.assign(_controller->Properties().size(), 0.0f);
  // Gives the default states' curve values before the first advance; a property that no default
  // state animates reads 0.
  UpdateProperties();
}

// A negative or non-finite speed stops the animator, so time cannot run backwards.
void Animator::SetSpeed(float speed) { _speed = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f; }

void Animator::OnEnable() {
  _posed = false;  // shown again: posed once where it stands before it may hold still
  // A world without an animation system is accepted: _registered stays false and OnDisable has
  // nothing to undo.
  if (auto* system = GetWorld().TryGet<AnimationSystem>()) {
    system->Register(*this);
    _registered = true;
  }
}

void Animator::OnDisable() {
  if (!_registered) return;
  _registered = false;
  if (auto* system = GetWorld().TryGet<AnimationSystem>()) system->Unregister(*this);
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterSlot(int hash) const { return _controller ? _controller->ParameterIndex(hash) : -1; }

// Limits a complaint repeated every frame to one line. The hash alone is the key, so a second,
// different complaint about the same hash stays silent until SetController clears the list.
void Animator::WarnOnce(int hash, const std::string& message) const {
  if (std::find(_warned.begin(), _warned.end(), hash) != _warned.end()) return;
  _warned.push_back(hash);
  std::cerr << "warning: animator on '" << Name() << "': " << message << '\n';
}

// Returns -1 for an unknown parameter or one of the other type, which turns the caller's write
// into a no-op with a warning.
int Animator::CheckedSlot(int hash, AnimatorParameterType type, std::string_view name) const {
  const int slot = ParameterSlot(hash);
  if (slot < 0) {
    WarnOnce(hash, _controller
                       ? "controller '" + _controller->Name() + "' has no parameter " + Describe(hash, name)
                       : "no controller, so no parameter " + Describe(hash, name));
    return -1;
  }
  const AnimatorParameter& p = _controller->Parameters()[static_cast<std::size_t>(slot)];
  if (p.type != type) {
    WarnOnce(hash, "parameter '" + p.name + "' is a " +
                       (p.type == AnimatorParameterType::Bool ? "bool" : "trigger") + ", not a " +
                       (type == AnimatorParameterType::Bool ? "bool" : "trigger"));
    return -1;
  }
  return slot;
}

void Animator::WriteBool(int hash, bool value, std::string_view name) {
  const int slot = CheckedSlot(hash, AnimatorParameterType::Bool, name);
  if (slot >= 0) _values[static_cast<std::size_t>(slot)] = value;
}

bool Animator::ReadBool(int hash, std::string_view name) const {
  // Found without the type check, so a trigger's pending value can be read here too; a missing
  // parameter alone warns.
  const int slot = ParameterSlot(hash);
  if (slot < 0) {
    CheckedSlot(hash, AnimatorParameterType::Bool, name);  // for the warning
    return false;
  }
  return _values[static_cast<std::size_t>(slot)];
}

void Animator::SetTriggerValue(int hash, bool value, std::string_view name) {
  const int slot = CheckedSlot(hash, AnimatorParameterType::Trigger, name);
  if (slot >= 0) _values[static_cast<std::size_t>(slot)] = value;
}

// ---------------------------------------------------------------- reading the state

const AnimatorController::State* Animator::CurrentState(int layer) const {
  // The public readers lean on this check: a null result makes them return an empty name or a zero
  // for a bad layer or a missing controller.
  if (!_controller || layer < 0 || layer >= LayerCount()) return nullptr;
  const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
  return &_controller->_compiled[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
}

int Animator::CurrentStateHash(int layer) const {
  const auto* s = CurrentState(layer);
  return s ? s->hash : 0;
}

const std::string& Animator::CurrentStateName(int layer) const {
  if (!CurrentState(layer)) return EmptyName;
  return _controller->Layers()[static_cast<std::size_t>(layer)]
      .states[static_cast<std::size_t>(_layers[layer].state)]
      .name;
}

const std::string& Animator::CurrentClip(int layer) const {
  if (!CurrentState(layer)) return EmptyName;
  return _controller->Layers()[static_cast<std::size_t>(layer)]
      .states[static_cast<std::size_t>(_layers[layer].state)]
      .clip;
}

// Counts passes and is not wrapped: 2.25 means a quarter into a loop's third pass. A state that
// does not loop also runs on past 1.
float Animator::NormalizedTime(int layer) const {
  return CurrentState(layer) ? static_cast<float>(_layers[static_cast<std::size_t>(layer)].time) : 0.0f;
}

namespace {
// Seconds into the clip. With a length of 2, a normalised time of 2.25 gives 0.5 in a looping
// state and 2 in one that plays once and holds its end.
float PoseTime(const AnimatorState& s, double normalised) {
  const double n = s.loop ? normalised - std::floor(normalised) : std::min(normalised, 1.0);
  return static_cast<float>(n * s.length);
}
}  // namespace

float Animator::ClipTime(int layer) const {
  if (!CurrentState(layer)) return 0.0f;
  const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
  return PoseTime(
      _controller->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)],
      ls.time);
}

bool Animator::IsInTransition(int layer) const { return CurrentState(layer) && _layers[layer].previous >= 0; }

float Animator::TransitionWeight(int layer) const {
  if (!IsInTransition(layer)) return 1.0f;
  const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
  // The division is sound because Take sets a previous state only together with a duration above
  // zero.
  return Mathf::Clamp01(ls.blendElapsed / ls.blendDuration);
}

const std::string& Animator::PreviousClip(int layer) const {
  if (!IsInTransition(layer)) return EmptyName;
  return _controller->Layers()[static_cast<std::size_t>(layer)]
      .states[static_cast<std::size_t>(_layers[layer].previous)]
      .clip;
}

float Animator::PreviousClipTime(int layer) const {
  if (!IsInTransition(layer)) return 0.0f;
  const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
  return PoseTime(
      _controller->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.previous)],
      ls.previousTime);
}

float Animator::GetFloat(int propertyHash) const {
  if (!_controller) return 0.0f;
  const int index = _controller->PropertyIndex(propertyHash);
  return index < 0 ? 0.0f : _properties[static_cast<std::size_t>(index)];
}

// A property that the current state has no curve for keeps its last value. Where several layers
// animate one property, the later layer wins.
void Animator::UpdateProperties() {
  if (_properties.empty()) return;
  const auto& layers = _controller->Layers();
  for (std::size_t li = 0; li < _layers.size(); ++li) {
    const LayerState& ls = _layers[li];
    const auto& states = _controller->_compiled[li].states;
    const AnimatorController::State& now = states[static_cast<std::size_t>(ls.state)];
    const float nowTime = PoseTime(layers[li].states[static_cast<std::size_t>(ls.state)], ls.time);
    for (const auto& c : now.curves) {
      float value = c.curve->Evaluate(nowTime);
      if (ls.previous >= 0) {
        // Cross-fade from the previous state's value when it animates the same property.
        const AnimatorController::State& before = states[static_cast<std::size_t>(ls.previous)];
        for (const auto& pc : before.curves) {
          if (pc.property != c.property) continue;
          const float w = Mathf::Clamp01(ls.blendElapsed / ls.blendDuration);
          const float prev = pc.curve->Evaluate(
              PoseTime(layers[li].states[static_cast<std::size_t>(ls.previous)], ls.previousTime));
          // Fading from 1 to 0 with w = 0.25 gives 0.75.
          value = prev + (value - prev) * w;
        }
      }
      _properties[static_cast<std::size_t>(c.property)] = value;
    }
  }
}

// ---------------------------------------------------------------- events

void Animator::AddEventHandler(std::string_view function, Component& owner, std::function<void()> handler) {
  std::erase_if(_handlers, [](const EventHandler& h) { return !h.owner; });
  _handlers.push_back(
      {StringToHash(function), std::string(function), Ref<Component>(owner), std::move(handler)});
}

void Animator::RemoveEventHandlers(const Component& owner) {
  // Marked rather than erased: a handler may be removed while events are firing.
  for (EventHandler& h : _handlers) {
    if (h.owner == &owner) h.owner = nullptr;
  }
}

// Calls the matching handlers in the order they were added. False means that a handler rebound the
// animator: the layer states are gone, so callers must return at once without touching their
// LayerState reference.
bool Animator::Fire(const AnimatorController::Event& event) {
  const std::uint64_t generation = _generation;
  bool handled = false;
  for (std::size_t i = 0; i < _handlers.size(); ++i) {
    // The hash rejects most mismatches cheaply; the name comparison then rules out two names that
    // share a hash.
    if (_handlers[i].hash != event.hash || !_handlers[i].owner || _handlers[i].function != *event.function)
      continue;
    handled = true;
    // A copy: the handler may add handlers, which can move the list.
    const std::function<void()> call = _handlers[i].handler;
    if (call) call();
    if (_generation != generation) return false;
  }
  if (!handled) WarnOnce(event.hash, "no handler for animation event '" + *event.function + "'");
  return true;
}

// Fires the events in the range (from, to], so an event exactly at `to` belongs to this step and
// is not repeated by the next. Just after a state is entered its start point counts as well, or an
// event at position 0 would be missed on the first pass.
bool Animator::FireEvents(const AnimatorController::State& state, LayerState& ls, double from, double to) {
  bool inclusive = ls.startPending;
  ls.startPending = false;
  if (state.events.empty() || to < from) return true;
  const auto inRange = [&](double p) { return (p > from || (inclusive && p >= from)) && p <= to; };
  if (!state.loop) {
    for (const auto& e : state.events) {
      if (inRange(e.position) && !Fire(e)) return false;
    }
    return true;
  }
  // Each pass shifts the event positions by a whole number. Going from 0.9 to 2.1, an event at 0
  // fires at 1 and 2, and an event at 0.5 fires at 1.5.
  double firstPass = std::floor(from);
  const double lastPass = std::floor(to);
  // Bounds the work after a very long step by dropping the oldest passes. The range then begins on
  // a pass boundary that was never played, so it is made inclusive to keep events at position 0.
  if (lastPass - firstPass > MaxPassesPerAdvance) {
    firstPass = lastPass - MaxPassesPerAdvance;
    from = firstPass;
    inclusive = true;
  }
  for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
    for (const auto& e : state.events) {
      if (inRange(pass + e.position) && !Fire(e)) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- transitions

bool Animator::Holds(const AnimatorController::Transition& t) const {
  // A transition without conditions holds at once. A trigger must be set, while a bool must equal
  // the value the condition asks for.
  for (const auto& c : t.conditions) {
    const bool v = _values[static_cast<std::size_t>(c.parameter)];
    if (c.trigger ? !v : v != c.value) return false;
  }
  return true;
}

const AnimatorController::Transition* Animator::ReadyTransition(const AnimatorController::Layer& layer,
                                                                const LayerState& ls) const {
  // Transitions from any state come before the state's own, and within each list the first that
  // holds wins, so their order is their priority.
  for (const auto& t : layer.anyState) {
    if (t.to == ls.state && !t.canTransitionToSelf) continue;
    if (Holds(t)) return &t;
  }
  const AnimatorController::State& state = layer.states[static_cast<std::size_t>(ls.state)];
  // A state that plays once keeps offering its exit after passing it: with an exit time of 0.8 and
  // the state at 1.3, the transition still waits for its conditions.
  for (const auto& t : state.transitions) {
    // A looping clip offers its exit times only as it passes them (CrossedExit).
    if (t.hasExitTime && (state.loop || ls.time < t.exitTime)) continue;
    if (Holds(t)) return &t;
  }
  return nullptr;
}

// Finds the earliest exit point in the step whose conditions hold and puts its position in `at`;
// on a tie the transition listed first wins. `at` is left untouched when the result is null.
const AnimatorController::Transition* Animator::CrossedExit(const AnimatorController::State& state,
                                                            const LayerState& ls, double from, double to,
                                                            double& at) const {
  const AnimatorController::Transition* best = nullptr;
  for (const auto& t : state.transitions) {
    if (!t.hasExitTime) continue;
    double p = t.exitTime;
    // For a loop the exit time recurs every pass. With an exit at 0.75 and `from` at 1.9, p
    // becomes 0.75 + 1 + 1 = 2.75; a `from` of exactly 1.75 also gives 2.75, so a point already
    // reached is not offered twice.
    if (state.loop && (p < from || (p == from && !ls.startPending))) {
      // The next pass's exit point after `from`.
      p += std::floor(from - t.exitTime) + 1.0;
      // Rounding in the sum above may leave p on `from`, which would offer the same point again
      // without time moving.
      if (p <= from) p += 1.0;
    }
    const bool reached = p > from || (ls.startPending && p >= from);
    if (!reached || p > to || (best && p >= at) || !Holds(t)) continue;
    best = &t;
    at = p;
  }
  return best;
}

void Animator::Take(const AnimatorController::Transition& t, std::size_t layer, LayerState& ls) {
  // The state's curves end where it was left, so a next state without them holds those values.
  const AnimatorState& leaving = _controller->Layers()[layer].states[static_cast<std::size_t>(ls.state)];
  for (const auto& c : _controller->_compiled[layer].states[static_cast<std::size_t>(ls.state)].curves) {
    _properties[static_cast<std::size_t>(c.property)] = c.curve->Evaluate(PoseTime(leaving, ls.time));
  }
  for (const auto& c : t.conditions) {
    if (c.trigger) _values[static_cast<std::size_t>(c.parameter)] = false;  // a trigger is used up
  }
  if (t.duration > 0.0f) {
    // One source state is kept. A transition taken in the middle of a fade replaces the older
    // source with the state being left.
    ls.previous = ls.state;
    ls.previousTime = ls.time;
    ls.blendElapsed = 0.0f;
    ls.blendDuration = t.duration;
  } else {
    ls.previous = -1;
  }
  ls.state = t.to;
  ls.time = 0.0;
  // Lets events and exit points at position 0 count in the first step of the new state.
  ls.startPending = true;
}

// The state being left plays on while it fades, at its own rate, but this moves only its time: its
// events no longer fire.
void Animator::AdvanceBlend(const AnimatorController::Layer& layer, LayerState& ls, float seconds) {
  if (ls.previous < 0) return;
  ls.blendElapsed += seconds;
  ls.previousTime += seconds * layer.states[static_cast<std::size_t>(ls.previous)].rate;
  // The tolerance absorbs the rounding of many small float steps, which could otherwise hold the
  // fade open for one more frame.
  if (ls.blendElapsed >= ls.blendDuration - 1e-6f) ls.previous = -1;
}

void Animator::Advance(float deltaTime) {
  if (!_controller) return;
  const std::shared_ptr<const AnimatorController> controller = _controller;  // a handler may replace it
  const std::uint64_t generation = _generation;
  // Speed scales the cross-fades along with the states. With dt at 0, transitions that are ready
  // are still taken and a new state's start events still fire.
  const double dt = std::isfinite(deltaTime) ? std::max(deltaTime, 0.0f) * static_cast<double>(_speed) : 0.0;
  for (std::size_t li = 0; li < _layers.size(); ++li) {
    const AnimatorController::Layer& layer = controller->_compiled[li];
    LayerState& ls = _layers[li];
    // A fade already running gets the whole step here; one begun in the loop below gets just the
    // time left when it began.
    AdvanceBlend(layer, ls, static_cast<float>(dt));
    double remaining = dt;
    double blendCredit = -1.0;  // time a cross-fade begun in this advance has already run
    int taken = 0;
    for (;;) {
      // Taking a transition uses no time, so two states with open transitions to each other would
      // spin here without this limit. Once it is reached, the rest of the step plays in the
      // current state.
      if (taken < MaxTransitionsPerAdvance) {
        if (const auto* t = ReadyTransition(layer, ls)) {
          Take(*t, li, ls);
          ++taken;
          blendCredit = remaining;
          continue;
        }
      }
      const AnimatorController::State& state = layer.states[static_cast<std::size_t>(ls.state)];
      const double from = ls.time;
      const double to = from + remaining * state.rate;
      double at = 0.0;
      // A rate of zero never moves past an exit point, and the division by the rate further down
      // needs it above zero.
      const auto* exit = (taken < MaxTransitionsPerAdvance && state.rate > 0.0)
                             ? CrossedExit(state, ls, from, to, at)
                             : nullptr;
      if (!exit) {
        if (!FireEvents(state, ls, from, to)) return;
        ls.time = to;
        break;
      }
      // The step is split at the exit point, so events up to and including it fire before the
      // state is left.
      if (!FireEvents(state, ls, from, at)) return;
      ls.time = at;
      // With a rate of 2, going from 0.9 to an exit at 1.0 costs 0.05 s; of a 0.1 s step, 0.05 s
      // is left for the next state. If the conditions no longer hold, the loop carries on from
      // this point in the same state.
      remaining = std::max(0.0, remaining - (at - from) / state.rate);
      // The clip's events up to this point may have changed the parameters.
      if (Holds(*exit)) {
        Take(*exit, li, ls);
        ++taken;
        blendCredit = remaining;
      }
    }
    // If the last transition came with 0.05 s left, its fade is already 0.05 s in when the pose is
    // made.
    if (blendCredit > 0.0) AdvanceBlend(layer, ls, static_cast<float>(blendCredit));
  }
  if (_generation != generation) return;
  UpdateProperties();
  ApplyPose();
}

// ---------------------------------------------------------------- pose

namespace {
// Depth first, the object itself excluded.
Transform* FindUnder(const Transform& parent, std::string_view name) {
  // The first match wins, so a second object of the same name further on is ignored.
  for (Transform* child : parent.Children()) {
    if (child->GetSceneObject().Name() == name) return child;
    if (Transform* found = FindUnder(*child, name)) return found;
  }
  return nullptr;
}

// Motions are keyed from 0 to 1, so unlike PoseTime the result is not multiplied by the state's
// length. A loop at a whole number of passes shows its first key.
double PoseFraction(const AnimatorState& s, double normalised) {
  return s.loop ? normalised - std::floor(normalised) : std::clamp(normalised, 0.0, 1.0);
}
}  // namespace

// The rest pose is captured the first time a bone is seen, and later binds reuse that entry.
// Capturing it again would take a half-played animated pose for the rest pose.
int Animator::PoseSlot(Transform& bone) {
  for (std::size_t i = 0; i < _poseBones.size(); ++i) {
    if (_poseBones[i].object.Get() == &bone.GetSceneObject()) return static_cast<int>(i);
  }
  _poseBones.push_back({Ref<SceneObject>(bone.GetSceneObject()), bone.LocalRotation(), bone.LocalPosition()});
  return static_cast<int>(_poseBones.size()) - 1;
}

void Animator::BindPose() {
  _poseBound = true;
  // Bones that died are forgotten; a newcomer of the same name is bound afresh.
  std::erase_if(_poseBones, [](const PoseBone& b) { return !b.object; });
  // Erasing dead bones shifts the indices, so the slots are built again from scratch: one per
  // track, nested by layer and state, with -1 for a bone that was not found.
  _trackSlots.clear();
  if (_controller) {
    const Transform& self = GetTransform();
    for (const AnimatorLayer& layer : _controller->Layers()) {
      auto& states = _trackSlots.emplace_back();
      for (const AnimatorState& state : layer.states) {
        // A state without a motion still gets an empty list, which keeps the lists in step with
        // the state numbers.
        auto& slots = states.emplace_back();
        if (!state.motion) continue;
        for (const BoneTrack& track : state.motion->Tracks()) {
          Transform* bone = FindUnder(self, track.bone);
          if (!bone) {
            WarnOnce(StringToHash(track.bone), "motion '" + state.motion->Name() + "' names bone '" +
                                                   track.bone +
                                                   "', which is not under the animator's object");
          }
          slots.push_back(bone ? PoseSlot(*bone) : -1);
        }
      }
    }
  }
  // The limbs' bones are posed too, so the IK pass bends them from the pose every frame.
  for (const Limb& limb : _limbs) {
    for (const Ref<SceneObject>* bone : {&limb.root, &limb.middle, &limb.end}) {
      if (*bone) PoseSlot((*bone)->GetTransform());
    }
  }
  // Sized once per bind, so that posing each frame can reuse the buffers.
  _poseRotations.resize(_poseBones.size());
  _fromRotations.resize(_poseBones.size());
  _posePositions.resize(_poseBones.size());
  _fromPositions.resize(_poseBones.size());
}

int Animator::PoseBoneCount() {
  if (!_poseBound) BindPose();
  return static_cast<int>(_poseBones.size());
}

// Writes over the pose passed in and uses its values as the fallback. A bone or channel without
// keys thus keeps what the layers below, or the rest pose, gave it.
void Animator::SamplePose(std::size_t layer, int state, double normalised, std::vector<Quaternion>& rotations,
                          std::vector<Vector3>& positions) const {
  const AnimatorState& s = _controller->Layers()[layer].states[static_cast<std::size_t>(state)];
  if (!s.motion) return;
  const float t = static_cast<float>(PoseFraction(s, normalised));
  const auto& tracks = s.motion->Tracks();
  const auto& slots = _trackSlots[layer][static_cast<std::size_t>(state)];
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const int slot = slots[i];
    if (slot < 0) continue;
    const auto k = static_cast<std::size_t>(slot);
    rotations[k] = AnimationClip::SampleRotation(tracks[i], t, rotations[k]);
    positions[k] = AnimationClip::SamplePosition(tracks[i], t, positions[k]);
  }
}

void Animator::ApplyPose() {
  _posed = true;
  if (!_poseBound) BindPose();
  if (_poseBones.empty()) return;
  // Starting from rest each time keeps bones that the current motions leave alone from drifting,
  // and clears last frame's IK bend.
  for (std::size_t i = 0; i < _poseBones.size(); ++i) {
    _poseRotations[i] = _poseBones[i].restRotation;
    _posePositions[i] = _poseBones[i].restPosition;
  }
  for (std::size_t li = 0; li < _layers.size(); ++li) {
    const LayerState& ls = _layers[li];
    if (ls.previous >= 0) {
      // Both ends of the fade start from the same pose of the layers below. A bone keyed in just
      // one of the two states therefore fades to or from that pose instead of jumping.
      _fromRotations = _poseRotations;
      _fromPositions = _posePositions;
      SamplePose(li, ls.previous, ls.previousTime, _fromRotations, _fromPositions);
    }
    SamplePose(li, ls.state, ls.time, _poseRotations, _posePositions);
    if (ls.previous < 0) continue;
    const float w = Mathf::Clamp01(ls.blendElapsed / ls.blendDuration);
    for (std::size_t i = 0; i < _poseBones.size(); ++i) {
      _poseRotations[i] = Quaternion::Slerp(_fromRotations[i], _poseRotations[i], w);
      _posePositions[i] = _fromPositions[i] + (_posePositions[i] - _fromPositions[i]) * w;
    }
  }
  for (std::size_t i = 0; i < _poseBones.size(); ++i) {
    SceneObject* bone = _poseBones[i].object.Get();
    if (!bone) {
      _poseBound = false;  // bound again next time, without it
      continue;
    }
    bone->GetTransform().SetLocalRotation(_poseRotations[i]);
    bone->GetTransform().SetLocalPosition(_posePositions[i]);
  }
}

// ---------------------------------------------------------------- IK

bool Animator::IsIKPassEnabled(int layer) const {
  return _controller && layer >= 0 && layer < LayerCount() &&
         _controller->Layers()[static_cast<std::size_t>(layer)].ikPass;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).positionWeight = Clamp01OrZero(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).rotationWeight = Clamp01OrZero(weight);
}

void Animator::RunIKPass() {
  if (!_controller || !_hasIKLayer) return;
  // Goals hold for one frame: a component that stops setting them lets the limbs go.
  for (IKGoalState& g : _goals) g.positionWeight = g.rotationWeight = 0.0f;
  // Held for the whole pass, so the layers being walked outlive a hook that swaps the controller.
  const std::shared_ptr<const AnimatorController> controller = _controller;
  SceneObject& object = GetSceneObject();
  for (int layer = 0; layer < static_cast<int>(controller->Layers().size()); ++layer) {
    if (!controller->Layers()[static_cast<std::size_t>(layer)].ikPass) continue;
    // By index: a hook may add components to the object. One born this frame waits for its
    // first frame, as it would for any other hook.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
      Component& c = *object.Components()[i];
      if (c.IsActiveAndEnabled() && c.HadFirstFrame()) c.OnIKPass(layer);
    }
  }
  // Solved once after the hooks of all layers have run, so where two of them set the same goal the
  // later one counts.
  SolveLimbs();
}

void Animator::SetIKLimb(AvatarIKGoal goal, Transform& root, Transform& middle, Transform& end,
                         Vector3 bendHint) {
  // The modulo keeps a goal value out of range from indexing past the array.
  _limbs[static_cast<std::size_t>(goal) % IKGoalCount] = {Ref<SceneObject>(root.GetSceneObject()),
                                                          Ref<SceneObject>(middle.GetSceneObject()),
                                                          Ref<SceneObject>(end.GetSceneObject()), bendHint};
  // The limb's bones may have no track of their own, so they need pose slots before the next pose.
  _poseBound = false;
}

bool Animator::HasIKLimb(AvatarIKGoal goal) const {
  const Limb& limb = _limbs[static_cast<std::size_t>(goal) % IKGoalCount];
  return limb.root && limb.middle && limb.end;
}

void Animator::SolveLimbs() {
  for (std::size_t i = 0; i < _limbs.size(); ++i) {
    const Limb& limb = _limbs[i];
    const IKGoalState& goal = _goals[i];
    const bool wanted = goal.positionWeight > 0.0f || goal.rotationWeight > 0.0f;
    // A limb that was not set, or that has lost one of its bones, is left in its animated pose.
    if (!wanted || !HasIKLimb(static_cast<AvatarIKGoal>(i))) continue;
    Transform& end = limb.end->GetTransform();
    if (goal.positionWeight > 0.0f) {
      // The hint is a direction in the animator's own space, so the joint keeps bending the same
      // way relative to the body as the body turns.
      const Vector3 bend = GetTransform().TransformDirection(limb.bendHint);
      SolveTwoBoneIK({&limb.root->GetTransform(), &limb.middle->GetTransform(), &end}, goal.position, bend,
                     goal.positionWeight);
    }
    // Done after the position, because bending the limb also turns its end in the world. A weight
    // of 0.5 stops halfway between that turned rotation and the goal's.
    if (goal.rotationWeight > 0.0f) {
      end.SetRotation(Quaternion::Slerp(end.Rotation(), goal.rotation, goal.rotationWeight));
    }
  }
}

}  // namespace Engine
