#include "game/units/base_unit.h"

#include <algorithm>
#include <cmath>

#include "engine/di/injector.h"
#include "game/core/level.h"
#include "game/core/level_config.h"

namespace Tolvane::InteractableObjects::Units {

void BaseUnit::Inject(Engine::Injector& in) {
  in.Field(_level);
  in.Field(_cfg);
}

void BaseUnit::OnCreate() {
  _started = _level->Started.Connect([this] { OnLevelStarted(); });
  _someFinished = _level->SomeFinished.Connect([this](BaseUnit* unit) { OnSomeUnitFinished(unit); });
}

void BaseUnit::SetWeight(float weight) {
  // A NaN would stick for the rest of the race; it counts as no weight.
  _weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

void BaseUnit::OnLevelStarted() { _isActive = true; }

void BaseUnit::OnSomeUnitFinished(BaseUnit* unit) {
  if (unit != this) _isActive = false;
}

}  // namespace Tolvane::InteractableObjects::Units
