#pragma once
// A runner of a level: its colour, its weight (0 thin .. 1 fully muscled) and whether it is in the
// race. It joins the race when its level starts and leaves it when another unit finishes first.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/unit_color.h"
#include "game/units/unit_state.h"

namespace Tolvane::CoreLogic {
class Level;
class LevelConfig;
}  // namespace Tolvane::CoreLogic

namespace Tolvane::InteractableObjects::Units {

class BaseUnit : public Engine::Component {
 public:
  struct Content {
    CoreLogic::UnitColor color = CoreLogic::UnitColor::Red;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = content; }

  CoreLogic::UnitColor Color() const { return _content.color; }
  float Weight() const { return _weight; }
  // Held to 0..1.
  void SetWeight(float weight);
  UnitState State() const { return _state; }
  // Started and no other unit has finished yet: its physics step steers and moves it.
  bool IsActive() const { return _isActive; }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 protected:
  CoreLogic::Level& GetLevel() const { return *_level; }
  const CoreLogic::LevelConfig& Config() const { return *_cfg; }

 private:
  void OnLevelStarted();
  void OnSomeUnitFinished(BaseUnit* unit);

  Content _content;
  float _weight = 0.0f;
  UnitState _state = UnitState::Free;
  bool _isActive = false;
  CoreLogic::Level* _level = nullptr;
  CoreLogic::LevelConfig* _cfg = nullptr;
  Engine::Connection _started;
  Engine::Connection _someFinished;
};

}  // namespace Tolvane::InteractableObjects::Units
