#pragma once
// The end of a Carrot barricade: the pulled carrot rises a little, is thrown far up and forward,
// and disappears. The moves add to whatever else moves the carrot's transform.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"

namespace Tolvane::Track {

class CarrotAnimation : public Engine::Component {
 public:
  static constexpr Engine::Vector3 LIFT{0.0f, 1.0f, 0.0f};
  static constexpr float LIFT_SECONDS = 0.5f;
  static constexpr Engine::Vector3 THROW{0.0f, 28.0f, 28.0f};
  static constexpr float THROW_SECONDS = 4.0f;

  struct Content {
    Engine::Ref<Engine::SceneObject> transform;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Starts the flight; an earlier flight still under way carries on alongside.
  void Play();
  bool IsPlaying() const { return !_flights.empty(); }

  void OnCreate() override { _flights.reserve(2); }
  void OnFrame() override;
  // A flight cut short by the component's end jumps to where it would have ended.
  void OnDestroy() override;

 private:
  struct Flight {
    float elapsed = 0.0f;
  };
  // How far along its whole path a flight is after `seconds`.
  static Engine::Vector3 OffsetAt(float seconds);
  // Advances the flight and returns true when it is over.
  bool Advance(Flight& flight, float seconds);

  Content _content;
  std::vector<Flight> _flights;
};

}  // namespace Tolvane::Track
