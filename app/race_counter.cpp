/*
 * Returns false once enough levels have ended; a level that stays completed over many frames
 * counts once.
 */
#include "app/race_counter.h"

#include "content/game_automation.h"

namespace Tolvane::App {

bool RaceCounter::BeforeFrame(Engine::World& world) {
  const bool completed = Content::IsLevelCompleted(world);
  if (completed && !_wasCompleted) ++_ended;
  _wasCompleted = completed;
  return _ended < _limit;
}

}  // namespace Tolvane::App
