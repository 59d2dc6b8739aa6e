#pragma once
// One platform's grow items and the trigger volume a runner enters when it reaches the platform.
// Items of a colour are shown only while the runner of that colour is on the platform; the bots
// ask it for the nearest item of their colour and for their barricade at the platform's end.
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/core/unit_color.h"
#include "game/track/barricade_providers.h"
#include "game/track/grow_item.h"
#include "game/units/base_platform_holder.h"

namespace Tolvane::Units {
class BaseUnit;
}  // namespace Tolvane::Units

namespace Tolvane::Track {

class PlatformObjectsHolder : public Units::BasePlatformHolder {
 public:
  struct Content {
    // Every grow item of every colour on the platform.
    std::vector<Engine::Ref<GrowItem>> growItemsOnPlatform;
    // The providers at the platform's end, normally one per colour.
    std::vector<Engine::Ref<BaseBarricadeProvider>> barricadesOnPlatform;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // The nearest available item of the unit's colour (ties go to the one listed first); false and
  // the origin when there is none.
  bool TryGetClosestGrowItemPosition(const Units::BaseUnit& unit, Engine::Vector3& position) const override;
  // The barricade of the unit's colour from the first provider that has one. Null when no
  // provider has one (a used-up sequence, none of that colour): the error is logged once. A
  // holder with no providers at all ends the track and quietly has none.
  Barricade* GetBarricadeFor(const Units::BaseUnit& unit) const override;
  // Grows every item of `color` that is not available; available ones are left as they are.
  void SpawnItems(Core::UnitColor color) override;
  // Shrinks away every item of `color`, whatever its state.
  void DespawnItems(Core::UnitColor color) override;

  // Every platform starts with all its items hidden.
  void OnCreate() override;

 private:
  Content _content;
  mutable bool _reportedMissingBarricade = false;
};

}  // namespace Tolvane::Track
