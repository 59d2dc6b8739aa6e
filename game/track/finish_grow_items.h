#pragma once
// A grow item on the strip after the finish. Anyone who touches it takes it, whatever their colour
// or weight; the player also adds its weight to the special weight the kick blocks compare.
#include "game/units/base_grow_item.h"

namespace Tolvane::Track {

class FinishGrowItems : public Units::BaseGrowItem {
 public:
  struct Content {
    Engine::Ref<Engine::Collider> triggerCollider;
    float additiveWeight = 0.0f;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = content;
    Units::BaseGrowItem::SetContent({Core::UnitColor::Common, std::move(content.triggerCollider)});
  }
  float AdditiveWeight() const { return _content.additiveWeight; }

  // Its trigger goes off when taken, so it is taken once.
  bool IsAvailable() const override { return true; }
  bool TakeBy(Units::BaseUnit& unit) override;

 private:
  Content _content;
};

}  // namespace Tolvane::Track
