#pragma once
// Money lying on the track: the player running through it adds its worth to the race's earnings.
// Bots pass through it.
#include "game/track/unit_fly_object.h"

namespace Tolvane::CoreLogic {
class FeedbackService;
class LevelDataRepository;
}  // namespace Tolvane::CoreLogic

namespace Tolvane::InteractableObjects::Items {

class MoneyItem : public UnitFlyObject {
 public:
  struct Content {
    Engine::Ref<Engine::Collider> triggerCollider;
    int additiveMoneyCount = 0;  // at least 0
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = content;
    UnitFlyObject::SetContent({std::move(content.triggerCollider)});
  }

  void Inject(Engine::Injector& in) override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Content _content;
  CoreLogic::LevelDataRepository* _levelData = nullptr;
  CoreLogic::FeedbackService* _feedback = nullptr;
};

}  // namespace Tolvane::InteractableObjects::Items
