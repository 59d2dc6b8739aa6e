#pragma once
// One block of the kick row after the finish: an opponent who needs a given special weight to be
// beaten. A player heavy enough knocks the opponent into the air and wins the block's multiplier;
// otherwise the opponent kicks the player back and the level ends two seconds later. The run
// still ends in triumph: the player gets up from the kick and turns to the camera dancing before
// the result comes up, so the picture behind it is a winner, not a runner on its back.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/actions/bot_finish_action.h"
#include "game/units/base_unit_scripted_action.h"

namespace Tolvane::Core {
class FeedbackService;
class LevelDataRepository;
}  // namespace Tolvane::Core
namespace Tolvane::Units {
class Level;
}  // namespace Tolvane::Units

namespace Tolvane::Actions {

class FinishUnitKickScriptedAction : public Units::BaseUnitScriptedAction {
 public:
  static constexpr float OPPONENT_FLIGHT_HEIGHT = 25.0f;
  static constexpr float OPPONENT_FLIGHT_DURATION = 2.0f;
  static constexpr float KICK_IMPULSE = 2.0f;
  static constexpr float COMPLETE_DELAY = 2.0f;
  // After the kick: down this long, then the get-up motion, then the dance.
  static constexpr float GET_UP_DELAY = 0.4f;
  static constexpr float CELEBRATE_DELAY = 1.5f;
  static constexpr float TURN_TO_CAMERA_SECONDS = 0.3f;
  static_assert(GET_UP_DELAY < CELEBRATE_DELAY && CELEBRATE_DELAY < COMPLETE_DELAY,
                "up and dancing before the level ends");
  // The winner dances the bots' finish dance.
  static constexpr int HASH_DANCE = BotFinishAction::HASH_BOT_DANCE;
  static constexpr int HASH_KICK = Engine::Animator::StringToHash("Kick");
  static constexpr int HASH_KICKED = Engine::Animator::StringToHash("Kicked");

  struct Content {
    // The opponent figure; its object is the one sent flying.
    Engine::Ref<Engine::Animator> unitAnimator;
    float specialWeight = 0.0f;
    int multiplier = 1;
    Engine::Ref<Engine::Text> text;
    // The block's trigger, switched off at the first touch.
    Engine::Ref<Engine::Collider> collider;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  static std::string LabelOf(int multiplier) { return "X" + std::to_string(multiplier); }

  void Inject(Engine::Injector& in) override;
  void OnFirstFrame() override;
  void Play(Units::BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
            Engine::Collider* collider) override;

 private:
  void KnockOpponentAway();
  void GetUp();
  void Celebrate();

  Content _content;
  Units::Level* _level = nullptr;
  Core::LevelDataRepository* _levelData = nullptr;
  Core::FeedbackService* _feedback = nullptr;
  Engine::Ref<Units::BaseUnit> _kickedBack;
  Engine::Ref<Engine::Animator> _kickedBackAnimator;
};

}  // namespace Tolvane::Actions
