#pragma once
// Money lying on the track: the player running through it adds its worth to the race's earnings.
// Bots pass through it.
#include "game/units/unit_fly_object.h"

namespace Tolvane::Core {
class FeedbackService;
class LevelDataRepository;
}  // namespace Tolvane::Core

namespace Tolvane::Track {

class MoneyItem : public Units::UnitFlyObject {
 public:
  struct Content {
    Engine::Ref<Engine::Collider> triggerCollider;
    int additiveMoneyCount = 0;  // at least 0
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = content;
    Units::UnitFlyObject::SetContent({std::move(content.triggerCollider)});
  }

  void Inject(Engine::Injector& in) override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Content _content;
  Core::LevelDataRepository* _levelData = nullptr;
  Core::FeedbackService* _feedback = nullptr;
};

}  // namespace Tolvane::Track
