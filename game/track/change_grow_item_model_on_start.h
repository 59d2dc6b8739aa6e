#pragma once
// Puts a grow item into the model the player picked in the shop, on the item's first frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/injector.h"
#include "game/core/game_data_repository.h"
#include "game/track/model_changer.h"

namespace Tolvane::Track {

class ChangeGrowItemModelOnStart : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<ModelChanger> modelChanger;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Inject(Engine::Injector& injector) override;
  void OnFirstFrame() override;

 private:
  Content _content;
  Core::GameDataRepository* _repository = nullptr;
};

}  // namespace Tolvane::Track
