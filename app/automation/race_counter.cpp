#include "app/automation/race_counter.h"

#include "content/game_automation.h"
#include "engine/core/world.h"

namespace Tolvane::App {

bool RaceCounter::BeforeFrame(Engine::World& world) {
  // Found again only once its scene is gone: a search of every component each frame would cost
  // more than the check itself.
  if (!_controller) _controller = world.FindFirst<CoreLogic::GameController>();
  const bool completed = Content::IsLevelCompleted(_controller.Get());
  if (completed && !_wasCompleted) ++_ended;
  _wasCompleted = completed;
  return _ended < _limit;
}

}  // namespace Tolvane::App
