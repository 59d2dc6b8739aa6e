#pragma once
// A platform as a runner arriving on it sees it: the trigger it enters, the items of its colour
// that show while it is there, and, for the bots, the nearest of them and the barricade at the
// platform's end. The track's platform holder fills it in.
#include "engine/math/vector3.h"
#include "game/core/unit_color.h"
#include "game/units/interactable_object.h"

namespace Tolvane::Units {

class BaseBarricade;

class BasePlatformHolder : public InteractableObject {
 public:
  virtual bool TryGetClosestGrowItemPosition(const BaseUnit& unit, Engine::Vector3& position) const = 0;
  virtual BaseBarricade* GetBarricadeFor(const BaseUnit& unit) const = 0;
  virtual void SpawnItems(Core::UnitColor color) = 0;
  virtual void DespawnItems(Core::UnitColor color) = 0;

  void OnTouchedBy(BaseUnit& unit) override;
};

}  // namespace Tolvane::Units
