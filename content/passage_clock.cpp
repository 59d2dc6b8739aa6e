/*
 * Measures barricade passages by polling: Update opens an entry when it first sees a runner on a
 * barricade, and closes it once the runner's count of handled holders has risen. Entries under way
 * and finished ones are kept in separate lists.
 */
#include "content/passage_clock.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/track/barricade.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"
#include "game/units/player.h"

namespace Tolvane::Content {

using Units::BaseUnit;

PassageClock::PassageClock(Units::Level& level) {
  // Looked up once: a search of the scene each frame would cost more than the race's rules.
  for (BaseUnit* unit : level.GetSceneObject().GetComponentsInChildren<BaseUnit>(true))
    _units.emplace_back(unit);
}

void PassageClock::Update(double now) {
  // A runner that went away with the level ends nothing.
  std::erase_if(_going, [](const Going& going) { return !going.unit; });
  for (const Engine::Ref<BaseUnit>& ref : _units) {
    BaseUnit* unit = ref.Get();
    if (!unit || !unit->GetSceneObject().ActiveInHierarchy()) continue;
    const auto on =
        std::find_if(_going.begin(), _going.end(), [&](const Going& g) { return g.unit == unit; });
    if (on == _going.end()) {
      const auto* barricade = unit->CurrentBarricade();
      if (!unit->IsOnBarricade() || !barricade) continue;
      // What describes the passage is fixed at this moment; weight gained later doesn't change it.
      Going going{unit, {}, unit->HandledHoldersCount(), now};
      going.passage.color = unit->Color();
      going.passage.player = unit->IsPlayer();
      // The count includes the current platform: 2 handled holders mean platform 1. At 0 the
      // subtraction would wrap round, as the type is unsigned.
      going.passage.platform = going.holders > 0 ? going.holders - 1 : 0;
      going.passage.type = barricade->Type();
      going.passage.fullWeight = unit->Weight() >= 0.999f;
      _going.push_back(std::move(going));
    } else if (unit->HandledHoldersCount() > on->holders) {
      // Stepping on at 12.5 and arriving at 17.0 gives 4.5.
      on->passage.seconds = now - on->start;
      _passed.push_back(on->passage);
      _going.erase(on);
    }
  }
}

}  // namespace Tolvane::Content
