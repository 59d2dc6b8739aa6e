#pragma once
// A lift that carries the touching runner along its points at a fixed speed and, on arrival,
// marks the barricades it rode past as skipped.
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/track/barricades_skip_manager.h"
#include "game/units/base_unit_scripted_action.h"

namespace Tolvane::Actions {

class ElevatorScriptedAction : public Units::BaseUnitScriptedAction {
 public:
  // World units per second.
  static constexpr float SPEED = 3.0f;
  static constexpr std::string_view MISSING_SKIPPER_MESSAGE =
      "Barricades which must be skipped is not asigned!!!";

  struct Content {
    // The path in order; the ride starts at the first and ends at the last.
    std::vector<Engine::Ref<Engine::SceneObject>> points;
    // Hidden when a ride starts.
    Engine::Ref<Engine::SceneObject> button;
    // May be left out; the ride then skips nothing and says so.
    Engine::Ref<Track::BarricadesSkipManager> barricadesSkipManager;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Play(Units::BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
            Engine::Collider* collider) override;

 private:
  void FinishRide(Units::BaseUnit* unit, Engine::Animator* animator, Engine::RigidBody* rigidbody);

  Content _content;
};

// Fills the touching runner's weight and disappears.
class ElevatorItemScriptedAction : public Units::BaseUnitScriptedAction {
 public:
  void Play(Units::BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
            Engine::Collider* collider) override;
};

}  // namespace Tolvane::Actions
