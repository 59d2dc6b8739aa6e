/*
 * Turns the content of an animator controller into tables of hashes and indices, and looks up
 * parameters, properties and states in them by hash. The constructor takes over the content and
 * compiles it once. Parameters come first, then each layer's states, then its default state and
 * transitions, because each step looks up what the earlier ones stored. The first fault found
 * throws with the path of the member, so construction either completes or yields no controller.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"

namespace Engine {

namespace {
// Builds one step of an error path; callers join the steps with dots, as in
// "layers[0].states[2].events[1].time".
std::string At(const std::string& list, std::size_t index) {
  return list + "[" + std::to_string(index) + "]";
}
// Range checks alone would let NaN through, since every ordered comparison with it is false; hence
// the callers test this as well.
bool IsFinite(float v) { return std::isfinite(v); }
}  // namespace

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorLayer> layers)
    : _name(std::move(name)), _parameters(std::move(parameters)), _layers(std::move(layers)) {
  // Must run after the content has been moved into the members, because the tables keep pointers
  // into _layers.
  Compile();
}

// Never returns, so the code after a failed check can rely on what was checked, such as an index
// not being negative.
void AnimatorController::Fail(const std::string& where, const std::string& what) const {
  throw AnimatorControllerError("animator controller '" + _name + "': " + where + ": " + what);
}

// Hashes are stored in parameter order, so the position found is also the index into _parameters.
// While compiling, it sees only the parameters added so far.
int AnimatorController::ParameterIndex(int hash) const {
  const auto it = std::find(_parameterHashes.begin(), _parameterHashes.end(), hash);
  return it == _parameterHashes.end() ? -1 : static_cast<int>(it - _parameterHashes.begin());
}

int AnimatorController::PropertyIndex(int hash) const {
  const auto it = std::find(_propertyHashes.begin(), _propertyHashes.end(), hash);
  return it == _propertyHashes.end() ? -1 : static_cast<int>(it - _propertyHashes.begin());
}

// Also works on the layer being compiled, which is already in _compiled, but finds only the states
// added up to then.
int AnimatorController::StateIndex(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(_compiled.size())) return -1;
  const auto& states = _compiled[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

void AnimatorController::Compile() {
  for (std::size_t i = 0; i < _parameters.size(); ++i) {
    const AnimatorParameter& p = _parameters[i];
    const std::string where = At("parameters", i);
    if (p.name.empty()) Fail(where + ".name", "must not be empty");
    const int hash = Animator::StringToHash(p.name);
    // Two different names with the same hash are refused too, as a lookup by hash could not tell
    // them apart.
    if (const int other = ParameterIndex(hash); other >= 0) {
      Fail(where + ".name",
           "'" + p.name + "' is already taken by parameter '" + _parameters[other].name + "'");
    }
    _parameterHashes.push_back(hash);
  }
  if (_layers.empty()) Fail("layers", "a controller needs at least one layer");

  for (std::size_t li = 0; li < _layers.size(); ++li) {
    AnimatorLayer& layer = _layers[li];
    const std::string lw = At("layers", li);
    if (layer.states.empty()) Fail(lw + ".states", "a layer needs at least one state");
    Layer& compiled = _compiled.emplace_back();
    for (std::size_t si = 0; si < layer.states.size(); ++si) {
      AnimatorState& s = layer.states[si];
      const std::string sw = lw + "." + At("states", si);
      if (s.name.empty()) Fail(sw + ".name", "must not be empty");
      if (s.name == AnyState)
        Fail(sw + ".name", "'" + s.name + "' is reserved for transitions from any state");
      if (!IsFinite(s.length) || s.length <= 0.0f)
        Fail(sw + ".length", "must be a number of seconds above 0");
      if (!IsFinite(s.speed) || s.speed < 0.0f) Fail(sw + ".speed", "must be a number not below 0");
      // Written back into the content, so Layers() shows the clip name filled in.
      if (s.clip.empty()) s.clip = s.name;
      const int hash = Animator::StringToHash(s.name);
      // Runs before the new state is added, so the state is not compared with itself.
      for (const State& other : compiled.states) {
        if (other.hash == hash)
          Fail(sw + ".name", "another state of the layer is already called '" + s.name + "'");
      }
      State& cs = compiled.states.emplace_back();
      cs.hash = hash;
      // Speed 1.5 over a length of 0.75 s gives 2 passes per second; speed 0 gives a rate of 0.
      // The length check above keeps the divisor from being 0.
      cs.rate = static_cast<double>(s.speed) / static_cast<double>(s.length);
      cs.loop = s.loop;
      // Has to come before the loop below takes the address of each event's function name, since
      // sorting moves the events. Being stable, it keeps events at the same time in the order the
      // content gave them.
      std::stable_sort(s.events.begin(), s.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
      for (std::size_t ei = 0; ei < s.events.size(); ++ei) {
        const AnimationEvent& e = s.events[ei];
        const std::string ew = sw + "." + At("events", ei);
        if (!IsFinite(e.time) || e.time < 0.0f || e.time > s.length) {
          Fail(ew + ".time", "must lie within the clip, from 0 to " + std::to_string(s.length) + " s");
        }
        if (e.function.empty()) Fail(ew + ".function", "must not be empty");
        // An event at 0.3 s in a clip of 1.2 s lies at about 0.25, and one at the very end at 1.
        cs.events.push_back(
            {e.time / static_cast<double>(s.length), Animator::StringToHash(e.function), &e.function});
      }
      for (std::size_t ci = 0; ci < s.curves.size(); ++ci) {
        const AnimatedProperty& c = s.curves[ci];
        const std::string cw = sw + "." + At("curves", ci);
        if (c.property.empty()) Fail(cw + ".property", "must not be empty");
        if (c.curve.Empty()) Fail(cw + ".keys", "a curve needs at least one key");
        for (const Keyframe& k : c.curve.Keys()) {
          if (!IsFinite(k.time) || !IsFinite(k.value))
            Fail(cw + ".keys", "key times and values must be numbers");
        }
        const int ph = Animator::StringToHash(c.property);
        // Slots are shared by all layers and states: a property seen before reuses its slot, and a
        // new one takes the next. A known hash under a different name is a collision and is
        // refused.
        int index = PropertyIndex(ph);
        if (index < 0) {
          index = static_cast<int>(_properties.size());
          _properties.push_back(c.property);
          _propertyHashes.push_back(ph);
        } else if (_properties[static_cast<std::size_t>(index)] != c.property) {
          Fail(cw + ".property", "'" + c.property + "' has the same hash as '" + _properties[index] + "'");
        }
        // The pointer stays good while the layer's vectors are not resized; moving the controller
        // hands over their storage without moving the elements.
        cs.curves.push_back({index, &c.curve});
      }
    }
    if (layer.defaultState.empty()) {
      compiled.defaultState = 0;
    } else {
      compiled.defaultState = StateIndex(static_cast<int>(li), Animator::StringToHash(layer.defaultState));
      if (compiled.defaultState < 0)
        Fail(lw + ".defaultState", "no state called '" + layer.defaultState + "'");
    }
    // Handled once all states of the layer are compiled, so a transition may lead to a state
    // listed later. Transitions that share a source keep their order from the content.
    for (std::size_t ti = 0; ti < layer.transitions.size(); ++ti) {
      const AnimatorTransition& t = layer.transitions[ti];
      const std::string tw = lw + "." + At("transitions", ti);
      Transition ct = CompileTransition(t, static_cast<int>(li), tw);
      if (t.from == AnyState) {
        compiled.anyState.push_back(std::move(ct));
        continue;
      }
      const int from = StateIndex(static_cast<int>(li), Animator::StringToHash(t.from));
      if (from < 0) Fail(tw + ".from", "no state called '" + t.from + "'");
      compiled.states[static_cast<std::size_t>(from)].transitions.push_back(std::move(ct));
    }
  }
}

AnimatorController::Transition AnimatorController::CompileTransition(const AnimatorTransition& t, int layer,
                                                                     const std::string& where) const {
  Transition ct{};
  ct.to = StateIndex(layer, Animator::StringToHash(t.to));
  if (ct.to < 0) Fail(where + ".to", "no state called '" + t.to + "'");
  const bool fromAny = t.from == AnyState;
  // An exit time of 0 still counts as having one; only an absent value means the transition does
  // not wait.
  ct.hasExitTime = t.exitTime.has_value();
  if (ct.hasExitTime) {
    if (fromAny) Fail(where + ".exitTime", "a transition from any state cannot wait for an exit time");
    // There is no upper limit, so values above 1 are accepted.
    if (!IsFinite(*t.exitTime) || *t.exitTime < 0.0f)
      Fail(where + ".exitTime", "must be a number not below 0");
    ct.exitTime = *t.exitTime;
  }
  if (!IsFinite(t.duration) || t.duration < 0.0f)
    Fail(where + ".duration", "must be a number of seconds not below 0");
  ct.duration = t.duration;
  if (t.canTransitionToSelf && !fromAny) {
    Fail(where + ".canTransitionToSelf", "only transitions from any state may choose this");
  }
  ct.canTransitionToSelf = t.canTransitionToSelf;
  for (std::size_t i = 0; i < t.conditions.size(); ++i) {
    const AnimatorCondition& c = t.conditions[i];
    const std::string cw = where + "." + At("conditions", i);
    // Conditions keep the parameter's index instead of its name, which works because every
    // parameter was registered before the first layer.
    const int p = ParameterIndex(Animator::StringToHash(c.parameter));
    if (p < 0) Fail(cw + ".parameter", "no parameter called '" + c.parameter + "'");
    const bool trigger = _parameters[static_cast<std::size_t>(p)].type == AnimatorParameterType::Trigger;
    if (trigger && !c.value)
      Fail(cw + ".value", "a trigger condition holds when the trigger is set; it cannot test false");
    ct.conditions.push_back({p, c.value, trigger});
  }
  // Without either it would be taken in every frame.
  if (ct.conditions.empty() && !ct.hasExitTime) Fail(where, "a transition needs a condition or an exit time");
  return ct;
}

}  // namespace Engine
