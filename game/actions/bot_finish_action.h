#pragma once
// A bot's win: it turns round, dances in front of its own camera, and three seconds later the
// level is completed by it (the player has lost).
#include <optional>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "game/core/camera_switcher.h"
#include "game/core/unit_color.h"
#include "game/units/base_unit_scripted_action.h"

namespace Tolvane::Units {
class Level;
}  // namespace Tolvane::Units

namespace Tolvane::Actions {

class BotFinishAction : public Units::BaseUnitScriptedAction {
 public:
  static constexpr float COMPLETE_DELAY = 3.0f;
  static constexpr int HASH_BOT_DANCE = Engine::Animator::StringToHash("BotDance");

  // The camera that shows a bot of `color`; none for a colour without a bot camera.
  static std::optional<Core::CameraSwitcher::CameraType> CameraOf(Core::UnitColor color);

  void Inject(Engine::Injector& in) override;
  void Play(Units::BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
            Engine::Collider* collider) override;

 private:
  void CompleteLevel();

  Core::CameraSwitcher* _cameraSwitcher = nullptr;
  Units::Level* _level = nullptr;
  Engine::Ref<Units::BaseUnit> _winner;
};

}  // namespace Tolvane::Actions
