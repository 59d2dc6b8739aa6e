#pragma once
// The root of every level template: the race's three notifications, which the level's units and
// scripted actions listen to or raise, and the level's content (platform count, icon).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace Tolvane::Units {
class BaseUnit;
}  // namespace Tolvane::Units

namespace Tolvane::Core {
class LevelConfig;
class LevelDataRepository;
}  // namespace Tolvane::Core

namespace Tolvane::Units {

class Level : public Engine::Component {
 public:
  using BaseUnit = Units::BaseUnit;

  // Game time after which a race that has not ended is ended as lost, with an error logged: no
  // tuning or fault may keep a demo or a headless run racing for ever.
  static constexpr double MAX_RACE_SECONDS = 600.0;

  // The winner, once its finish sequence is over; null counts as a loss.
  Engine::Event<BaseUnit*> Completed;
  // The race begins: every unit starts to move.
  Engine::Event<> Started;
  // A unit has just reached the finish line.
  Engine::Event<BaseUnit*> SomeFinished;

  struct Content {
    int platformsCount = 1;
    Engine::Sprite icon;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  const Core::LevelConfig& Config() const { return *_cfg; }
  int PlatformsCount() const { return _content.platformsCount; }
  const Engine::Sprite& Icon() const { return _content.icon; }

  // Clears the platforms passed, then raises Started.
  void Run();
  // The level's player starts at weight 0.5, already set when Started is raised.
  void RunWithBoost();
  void OnSomeUnitFinished(BaseUnit* unit);
  void CompleteBy(BaseUnit* unit);

  // Run and not yet completed.
  bool IsRunning() const { return _running; }
  // The first unit to finish and the first to complete the level; null until then or once gone.
  BaseUnit* FinishedUnit() const { return _finishedUnit.Get(); }
  BaseUnit* CompletedUnit() const { return _completedUnit.Get(); }
  bool IsCompleted() const { return _completed; }

  void Inject(Engine::Injector& in) override;
  void OnFrame() override;

 private:
  // A runner whose position is no longer a number is taken out of the scene, so it is never drawn.
  void RemoveLostRunners();

  Content _content;
  Core::LevelDataRepository* _levelData = nullptr;
  Core::LevelConfig* _cfg = nullptr;
  bool _running = false;
  bool _completed = false;
  double _startTime = 0.0;
  std::vector<Engine::Ref<BaseUnit>> _runners;  // found once, when the race starts
  Engine::Ref<BaseUnit> _finishedUnit;
  Engine::Ref<BaseUnit> _completedUnit;
};

}  // namespace Tolvane::Units
