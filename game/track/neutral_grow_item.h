#pragma once
// What a knocked-down runner spills: a physical item that bounces on the track and gives the
// weight it was spilled with to the first runner of any colour that takes it.
//
// Cached (inactive) -> Push -> Lying (trigger on) -> taken -> Flying -> Cached in the taker's pusher.
#include "engine/math/vector3.h"
#include "engine/physics/rigid_body.h"
#include "game/units/base_grow_item.h"

namespace Tolvane::Track {

class NeutralGrowItem : public Units::BaseGrowItem {
 public:
  struct Content {
    Core::UnitColor color = Core::UnitColor::Common;
    Engine::Ref<Engine::Collider> triggerCollider;
    Engine::Ref<Engine::RigidBody> rigidbody;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = content;
    Units::BaseGrowItem::SetContent({content.color, std::move(content.triggerCollider)});
  }

  // Offered to every unit that touches it; TakeBy decides.
  bool IsAvailable() const override { return true; }
  // Taken by any unit below full weight, and only while it lies on the track: once taken it is
  // nobody else's, and joins the taker's pusher to be spilled again.
  bool TakeBy(Units::BaseUnit& unit) override;
  // Throws the item out with `force` (an impulse, world axes), worth `weight`. A flight under way
  // is ended first.
  void Push(Engine::Vector3 force, float weight);

  bool IsLying() const { return _lying; }
  float CarriedWeight() const { return _weight; }

  void OnCreate() override;

 private:
  Content _content;
  float _weight = 0.0f;
  bool _lying = false;
};

}  // namespace Tolvane::Track
