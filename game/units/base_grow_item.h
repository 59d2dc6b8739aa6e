#pragma once
// An item that makes its taker heavier. Each kind decides whether a touching unit takes it.
#include "game/core/unit_color.h"
#include "game/units/unit_fly_object.h"

namespace Tolvane::Units {

class BaseGrowItem : public UnitFlyObject {
 public:
  struct Content {
    // The colour of the runner that may take it; Common for the neutral items anyone may take.
    Core::UnitColor color = Core::UnitColor::Common;
    Engine::Ref<Engine::Collider> triggerCollider;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = content;
    UnitFlyObject::SetContent({std::move(content.triggerCollider)});
  }

  Core::UnitColor Color() const { return _content.color; }
  // Whether a touching unit may be offered the item now.
  virtual bool IsAvailable() const = 0;
  // Offers the item to `unit`; returns whether the unit took it. By default it always does: the
  // trigger goes off and the item flies to the unit and is switched off on arrival.
  virtual bool TakeBy(BaseUnit& unit);

  void OnTouchedBy(BaseUnit& unit) override;

 private:
  Content _content;
};

}  // namespace Tolvane::Units
