#pragma once
// The state machine an animator plays, as content describes it: bool and trigger parameters and
// one or more layers of states (a clip each) joined by transitions. Built once, checked as it is
// built, and shared read-only by every animator that plays it.
//
//   AnimatorController unit("Unit", {{"Running"}, {"Bike", AnimatorParameterType::Trigger}},
//       {{.states = {{.name = "Idle", .length = 1.2f, .loop = true}, {.name = "Run", .length = 0.8f, .loop =
//       true}},
//         .transitions = {{.from = "Idle", .to = "Run", .conditions = {{"Running", true}}},
//                         {.from = "Run", .to = "Idle", .conditions = {{"Running", false}}}}}});
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"

namespace Engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultValue = false;  // bools only; triggers start unset
};

// Holds when a bool parameter equals `value`, or when a trigger is set (`value` must stay true).
struct AnimatorCondition {
  std::string parameter{};
  bool value = true;
};

// Calls the handlers registered under `function` when the clip's time passes `time`.
struct AnimationEvent {
  float time = 0.0f;  // seconds from the start of the clip, within [0, length]
  std::string function{};
};

struct AnimatedProperty {
  std::string property{};
  AnimationCurve curve{};  // key times in seconds from the start of the clip
};

struct AnimatorState {
  std::string name{};
  std::string clip{};   // what the renderer plays; empty means the state's name
  float length = 1.0f;  // seconds, above 0
  bool loop = false;
  float speed = 1.0f;  // playback rate, not negative
  std::vector<AnimationEvent> events{};
  std::vector<AnimatedProperty> curves{};
  // The bone pose the state plays, sampled at its normalised time; none leaves the bones alone.
  std::shared_ptr<const AnimationClip> motion{};
};

struct AnimatorTransition {
  std::string from{};  // a state of the layer, or AnimatorController::AnyState
  std::string to{};
  std::vector<AnimatorCondition> conditions{};  // all must hold
  // Normalised time of `from` the transition waits for (1 is the end of the clip). A looping clip
  // offers it once per pass; a clip that does not loop offers it from then on.
  std::optional<float> exitTime{};
  float duration = 0.0f;             // seconds of cross-fade for the renderer; the state changes at once
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  std::vector<AnimatorState> states{};
  std::vector<AnimatorTransition> transitions{};
  std::string defaultState{};  // empty means the first state
  bool ikPass = false;         // components of the object get OnIKPass(layer) every frame
};

class AnimatorControllerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AnimatorController {
 public:
  static constexpr std::string_view AnyState = "Any State";

  // Checks the content and throws AnimatorControllerError naming the member at fault.
  AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                     std::vector<AnimatorLayer> layers);
  // The compiled tables point into the content, so a controller moves but is never copied.
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;
  AnimatorController(AnimatorController&&) = default;
  AnimatorController& operator=(AnimatorController&&) = default;

  const std::string& Name() const { return _name; }
  const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  // As given, with each state's events sorted by time.
  const std::vector<AnimatorLayer>& Layers() const { return _layers; }
  // Every property some state animates, in order of first appearance.
  const std::vector<std::string>& Properties() const { return _properties; }

  // -1 when there is none.
  int ParameterIndex(int hash) const;
  int StateIndex(int layer, int hash) const;
  int PropertyIndex(int hash) const;

 private:
  friend class Animator;
  struct Condition {
    int parameter;
    bool value;
    bool trigger;
  };
  struct Transition {
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    double exitTime;
    float duration;
    bool canTransitionToSelf;
  };
  struct Event {
    double position;  // normalised: time / length
    int hash;
    const std::string* function;
  };
  struct Curve {
    int property;
    const AnimationCurve* curve;
  };
  struct State {
    int hash;
    double rate;  // normalised time per second at speed 1
    bool loop;
    std::vector<Event> events;
    std::vector<Transition> transitions;
    std::vector<Curve> curves;
  };
  struct Layer {
    std::vector<State> states;
    std::vector<Transition> anyState;
    int defaultState;
  };

  void Compile();
  Transition CompileTransition(const AnimatorTransition& t, int layer, const std::string& where) const;
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const;

  std::string _name;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorLayer> _layers;
  std::vector<std::string> _properties;
  std::vector<int> _parameterHashes;
  std::vector<int> _propertyHashes;
  std::vector<Layer> _compiled;
};

}  // namespace Engine
