#pragma once
// A pickup floating over the platform: it spins while it waits; when the runner enters its
// trigger, it rises, flies into the runner, bursts into sparks and is gone.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "content/sandbox/runner.h"

namespace Sandbox {

class Pickup : public Engine::Component {
 public:
  static constexpr float RiseHeight = 1.2f;
  static constexpr float RiseTime = 0.25f;
  static constexpr float FlightTime = 0.35f;

  // Set by the scene that lays the pickups out.
  struct Content {
    Engine::Ref<Runner> runner;  // the only one who takes it
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content);

  bool Taken() const { return _taken; }
  // Starts the rise and the flight; a taken pickup ignores further calls.
  void Take();

  void OnFirstFrame() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  void Fly();
  void Arrive();

  Content _content;
  Engine::TweenHandle _spin;
  bool _taken = false;
};

}  // namespace Sandbox
