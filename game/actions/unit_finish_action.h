#pragma once
// The finish line across the track. The first runner in tells the level and is handed to the
// player's or the bots' finish; anyone arriving later is ignored, since the race is already over.
#include "engine/core/ref.h"
#include "game/track/finish_line.h"
#include "game/units/base_unit_scripted_action.h"

namespace Tolvane::Units {
class Level;
}  // namespace Tolvane::Units

namespace Tolvane::Actions {

class PlayerFinishAction;
class BotFinishAction;

class UnitFinishAction : public Units::BaseUnitScriptedAction, public Track::FinishLine {
 public:
  struct Content {
    Engine::Ref<PlayerFinishAction> playerWinAction;
    Engine::Ref<BotFinishAction> botWinAction;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Whether a runner has crossed this line already.
  bool HasFinisher() const { return _hasFinisher; }
  Engine::Vector3 LinePosition() const override;

  void Inject(Engine::Injector& in) override;
  void Play(Units::BaseUnit& unit, Engine::Animator* animator, Engine::RigidBody* rigidbody,
            Engine::Collider* collider) override;

 private:
  Content _content;
  Units::Level* _level = nullptr;
  bool _hasFinisher = false;
};

}  // namespace Tolvane::Actions
