#pragma once
// A slide down a slope: the runner is put at the top and slides in a straight line to the bottom
// in a set time. Physics and collider come back at the bottom, the runner's state does not: what
// it touches there takes it over. A runner nothing takes over soon after (the barricade there is
// another colour's, or it arrived with no weight to spend) gets its legs back rather than standing
// scripted for the rest of the race. A slide still running when someone finishes stops where it is.
// A slide placed for one runner takes no other.
#include <array>
#include <cstddef>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_handle.h"
#include "game/core/unit_color.h"
#include "game/units/base_unit_scripted_action.h"

namespace Tolvane::Units {
class Level;
}  // namespace Tolvane::Units

namespace Tolvane::Actions {

class ScriptedMountainSlide : public Units::BaseUnitScriptedAction {
 public:
  static constexpr float MIN_DURATION = 0.01f;
  static constexpr int HASH_MOUNTAIN_SLIDE = Engine::Animator::StringToHash("MountainSlide");
  // How long a landed runner waits to be taken over before it runs on by itself.
  static constexpr float HAND_BACK_DELAY = 0.5f;

  struct Content {
    Engine::Ref<Engine::SceneObject> from;
    Engine::Ref<Engine::SceneObject> to;
    // Seconds; held to at least MIN_DURATION.
    float duration = 1.0f;
    // The one runner it is placed for (a slide in a lane takes that lane's runner alone, and the
    // rest pass through its trigger as if it were not there); unset, it takes anyone.
    std::optional<Core::UnitColor> rider = std::nullopt;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content);

  // The slide most recently started is still moving its runner.
  bool IsSliding() const { return _animation.IsActive(); }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void Play(Units::BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
            Engine::Collider* collider) override;

 private:
  // One runner on the slope (or just landed, waiting to be handed back).
  struct Slide {
    Engine::Ref<Units::BaseUnit> slider;
    Engine::Ref<Engine::RigidBody> body;
    Engine::Ref<Engine::Collider> shape;
  };
  // As many as there are runners in a race, so one runner never takes another's.
  static constexpr std::size_t MAX_SLIDERS = 4;

  std::size_t SlotFor(const Units::BaseUnit& unit) const;
  void Land(std::size_t slot);
  void HandBack(std::size_t slot);

  Content _content;
  Units::Level* _level = nullptr;
  Engine::TweenHandle _animation;
  std::array<Slide, MAX_SLIDERS> _slides;
  Engine::Connection _someFinished;
};

}  // namespace Tolvane::Actions
