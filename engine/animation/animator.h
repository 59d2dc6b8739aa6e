#pragma once
// Plays an AnimatorController on a scene object: holds its parameters, the current state of each
// layer and its time, calls the object's handlers for the clips' animation events, and carries
// the IK goals that the object's components set during the IK pass, and poses the bones under its
// object from the states' motions.
//
// Posing: the bones are the scene objects under the animator's object that the motions' tracks
// name, found by name the first time the animator poses and kept (with the local pose they had
// then, their rest pose) for as long as they live. Each advance sets every bound bone: to its rest
// pose, then to the current state's motion, cross-faded from the previous state's over a
// transition's duration; a later layer overrides the bones its motions animate.
//
// The AnimationSystem advances every enabled animator once a frame, after the frame hooks:
//   1. each layer's transitions are taken where their conditions hold; a transition that waits
//      for an exit time is taken at that point of the clip and the rest of the frame's time goes
//      to the next state;
//   2. events fire in clip order as the time passes them: once per pass of a looping clip, and
//      all of them (in order) when a long frame passes several;
//   3. the bones take the states' poses;
//   4. the IK pass: goals are cleared, then OnIKPass(layer) runs on every enabled component of
//      the object that has had its first frame, for every layer with its IK pass on; then each
//      limb with a goal of some weight is bent to reach it (SolveTwoBoneIK).
// Parameter names unknown to the controller are ignored, with one warning per name.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
 public:
  static constexpr int IKGoalCount = 4;

  // A stable 32-bit FNV-1a hash of the name; parameters, states and events are found by it.
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
      h ^= static_cast<std::uint8_t>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h);
  }

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
  }

  // Starts the controller from its default states with its parameters' default values.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return _controller.get(); }
  // Back to the default states and parameter values of the controller.
  void Rebind();

  // --- Parameters. ---
  void SetBool(std::string_view name, bool value) { WriteBool(StringToHash(name), value, name); }
  void SetBool(int hash, bool value) { WriteBool(hash, value, {}); }
  // A bool's value, or whether a trigger is set; false for an unknown name.
  bool GetBool(std::string_view name) const { return ReadBool(StringToHash(name), name); }
  bool GetBool(int hash) const { return ReadBool(hash, {}); }
  // A trigger stays set until a transition that tests it is taken, or until it is reset.
  void SetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), true, name); }
  void SetTrigger(int hash) { SetTriggerValue(hash, true, {}); }
  void ResetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), false, name); }
  void ResetTrigger(int hash) { SetTriggerValue(hash, false, {}); }
  bool HasParameter(int hash) const { return ParameterSlot(hash) >= 0; }
  bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }

  // Playback rate of the whole animator (not negative).
  float Speed() const { return _speed; }
  void SetSpeed(float speed);
  // Beyond this many metres from the main camera the animator holds its pose and its time (0, the
  // default: it always runs). For figures that only stand about until the player comes near;
  // never for one whose motions raise events the game waits on from afar.
  float CullDistance() const { return _cullDistance; }
  void SetCullDistance(float metres) {
    _cullDistance = std::isfinite(metres) && metres > 0.0f ? metres : 0.0f;
  }
  // Whether the last frame held it (see CullDistance).
  bool IsCulled() const { return _culled; }

  // --- Where each layer is. ---
  int LayerCount() const { return static_cast<int>(_layers.size()); }
  bool IsInState(std::string_view name, int layer = 0) const {
    return CurrentStateHash(layer) == StringToHash(name);
  }
  // 0 and an empty name without a controller.
  int CurrentStateHash(int layer = 0) const;
  const std::string& CurrentStateName(int layer = 0) const;
  const std::string& CurrentClip(int layer = 0) const;
  // Normalised time of the current state: its integer part counts the passes of a looping clip;
  // a clip that does not loop goes on past 1 while holding its last pose.
  float NormalizedTime(int layer = 0) const;
  // Seconds into the clip to pose the model at: wrapped for a looping clip, held at the end otherwise.
  float ClipTime(int layer = 0) const;
  // Cross-fade from the previous state, for the renderer; the state machine is in the new state.
  bool IsInTransition(int layer = 0) const;
  // Weight of the current state in the cross-fade, 1 once it is over.
  float TransitionWeight(int layer = 0) const;
  const std::string& PreviousClip(int layer = 0) const;
  float PreviousClipTime(int layer = 0) const;

  // Value of an animated property after the last advance; a state without a curve for it leaves
  // it where it was. 0 for a property no state animates.
  float GetFloat(std::string_view property) const { return GetFloat(StringToHash(property)); }
  float GetFloat(int propertyHash) const;

  // --- Animation events. ---
  // Calls `handler` whenever a clip event named `function` fires, for as long as `owner` lives.
  // Components of the animator's object register their handlers in OnCreate.
  void AddEventHandler(std::string_view function, Component& owner, std::function<void()> handler);
  void RemoveEventHandlers(const Component& owner);

  // --- IK goals, set during OnIKPass and read by the renderer. Weights lie in [0, 1]. ---
  bool IsIKPassEnabled(int layer) const;
  void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

  // --- Limbs the IK pass bends. ---
  // The chain that reaches for `goal`: root (shoulder or hip), middle (elbow or knee) and end
  // (hand or foot), each under the animator's object. `bendHint` is a direction in the animator
  // object's own axes that the middle joint points towards (back and out for an elbow).
  void SetIKLimb(AvatarIKGoal goal, Transform& root, Transform& middle, Transform& end, Vector3 bendHint);
  bool HasIKLimb(AvatarIKGoal goal) const;

  // --- Pose. ---
  // Finds the bones again on the next pose (after bones were added under the object, say).
  void RebindPose() { _poseBound = false; }
  // How many bones the motions drive (binding them now if they are not bound yet).
  int PoseBoneCount();

  // --- Driven by the AnimationSystem. ---
  // Advances every layer by deltaTime seconds (times Speed), taking transitions and firing events,
  // then poses the bones.
  void Advance(float deltaTime);
  // Clears the goals, runs OnIKPass(layer) on the object's components for each IK layer, then
  // bends the limbs towards their goals.
  void RunIKPass();
  bool HasIKLayer() const { return _hasIKLayer; }

 protected:
  friend class AnimationSystem;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int MaxTransitionsPerAdvance = 8;
  // A long frame over a short looping clip fires the events of at most this many passes.
  static constexpr int MaxPassesPerAdvance = 32;

  struct LayerState {
    int state = 0;
    double time = 0.0;         // normalised
    bool startPending = true;  // events at the very start of the state have not fired yet
    int previous = -1;         // state cross-faded from, or -1
    double previousTime = 0.0;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
  };
  struct IKGoalState {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  struct PoseBone {
    Ref<SceneObject> object;
    Quaternion restRotation;
    Vector3 restPosition;
  };
  struct Limb {
    Ref<SceneObject> root, middle, end;
    Vector3 bendHint;
  };
  struct EventHandler {
    int hash;
    std::string function;
    Ref<Component> owner;
    std::function<void()> handler;
  };

  void WriteBool(int hash, bool value, std::string_view name);
  bool ReadBool(int hash, std::string_view name) const;
  void SetTriggerValue(int hash, bool value, std::string_view name);
  int ParameterSlot(int hash) const;
  // The parameter's slot if it exists with that type; warns once otherwise.
  int CheckedSlot(int hash, AnimatorParameterType type, std::string_view name) const;
  void WarnOnce(int hash, const std::string& message) const;

  const AnimatorController::State* CurrentState(int layer) const;
  bool Holds(const AnimatorController::Transition& t) const;
  // A transition that can be taken at the layer's present time without waiting, or nullptr.
  const AnimatorController::Transition* ReadyTransition(const AnimatorController::Layer& layer,
                                                        const LayerState& ls) const;
  // The earliest exit-time transition whose point lies in (from, to] and whose conditions hold.
  const AnimatorController::Transition* CrossedExit(const AnimatorController::State& state,
                                                    const LayerState& ls, double from, double to,
                                                    double& at) const;
  void Take(const AnimatorController::Transition& t, std::size_t layer, LayerState& ls);
  // Fires the state's events between from (exclusive, unless the state just started) and to.
  // Returns false when a handler replaced the controller, which ends the advance.
  bool FireEvents(const AnimatorController::State& state, LayerState& ls, double from, double to);
  bool Fire(const AnimatorController::Event& event);
  void AdvanceBlend(const AnimatorController::Layer& layer, LayerState& ls, float seconds);
  void UpdateProperties();
  void BindPose();
  // The pose bone for this transform, added with its present pose as rest when it is new.
  int PoseSlot(Transform& bone);
  // Samples the state's motion at its normalised time into the slots its tracks drive.
  void SamplePose(std::size_t layer, int state, double normalised, std::vector<Quaternion>& rotations,
                  std::vector<Vector3>& positions) const;
  void ApplyPose();
  void SolveLimbs();
  IKGoalState& Goal(AvatarIKGoal goal) { return _goals[static_cast<std::size_t>(goal) % IKGoalCount]; }
  const IKGoalState& Goal(AvatarIKGoal goal) const {
    return _goals[static_cast<std::size_t>(goal) % IKGoalCount];
  }

  std::shared_ptr<const AnimatorController> _controller;
  std::uint64_t _generation = 0;
  std::vector<bool> _values;  // one per controller parameter
  std::vector<LayerState> _layers;
  std::vector<float> _properties;
  std::vector<EventHandler> _handlers;
  std::array<IKGoalState, IKGoalCount> _goals{};
  float _speed = 1.0f;
  bool _hasIKLayer = false;
  float _cullDistance = 0.0f;
  bool _culled = false;
  bool _posed = false;  // a pose has been applied since it was enabled
  bool _registered = false;
  bool _poseBound = false;
  std::vector<PoseBone> _poseBones;
  std::vector<std::vector<std::vector<int>>> _trackSlots;  // [layer][state][track] -> pose bone, or -1
  std::vector<Quaternion> _poseRotations, _fromRotations;  // scratch, one per pose bone
  std::vector<Vector3> _posePositions, _fromPositions;
  std::array<Limb, IKGoalCount> _limbs{};
  mutable std::vector<int> _warned;  // hashes already warned about
};

}  // namespace Engine
