#pragma once
// A computer-controlled runner. For now it wears a random skin and, once it has entered its first
// platform holder and the race is on, walks straight ahead at the level's bot speed until it is
// full, eating what lies in its lane; choosing items and barricades comes later.
#include "game/units/base_unit.h"

namespace Tolvane::InteractableObjects::Units {

class Bot : public BaseUnit {
 public:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 protected:
  void HandleGrowItemsHolder(PlatformObjectsHolder& holder) override;
};

}  // namespace Tolvane::InteractableObjects::Units
