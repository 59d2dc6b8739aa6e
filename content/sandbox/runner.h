#pragma once
// The sandbox's runner: it runs in the direction of the drag (screen up is the track's forward,
// screen right the world's right) by setting its rigid body's velocity each physics step, turns
// to face where it goes, and swells its body's muscle shape a little for every pickup it collects.
// Without a rigid body it moves its transform instead.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/tween/tween_handle.h"
#include "content/sandbox/drag_steering.h"

namespace Engine {
class RigidBody;
}  // namespace Engine

namespace Sandbox {

class Runner : public Engine::Component {
 public:
  static constexpr float DefaultSpeed = 5.0f;
  static constexpr float MinSpeed = 1.0f;
  static constexpr float MaxSpeed = 12.0f;

  // Set by the scene that makes the runner.
  struct Content {
    Engine::Ref<DragSteering> steering;
    Engine::Ref<Engine::SkinnedMeshRenderer> body;  // its muscle shape grows with each pickup
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content);

  float Speed() const { return _speed; }
  // Kept within [MinSpeed, MaxSpeed].
  void SetSpeed(float speed);

  // The velocity the runner wants this step, from the drag.
  Engine::Vector3 DesiredVelocity() const;
  int Collected() const { return _collected; }
  // A pickup reached the runner: count it and grow the body.
  void Collect();
  Engine::Event<int>& CollectedChanged() { return _collectedChanged; }

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  void FaceTowards(Engine::Vector3 direction);

  Content _content;
  float _speed = DefaultSpeed;
  Engine::Ref<Engine::RigidBody> _rigidBody;
  int _collected = 0;
  float _muscle = 0.0f;
  Engine::TweenHandle _grow;
  Engine::Event<int> _collectedChanged;
};

}  // namespace Sandbox
