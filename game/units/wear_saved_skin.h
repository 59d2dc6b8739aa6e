#pragma once
// Dresses a figure outside the race (the main screen's podium) in the skin the player wears, each
// time it comes into view: a skin bought in the shop, won in a loot box or taken as a gift shows
// there at once.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/injector.h"
#include "game/core/game_data_repository.h"
#include "game/units/unit_skin_changer.h"

namespace Tolvane::Units {

class WearSavedSkin : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<UnitSkinChanger> skinChanger;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Inject(Engine::Injector& injector) override;
  void OnEnable() override;

 private:
  Content _content;
  Core::GameDataRepository* _repository = nullptr;
};

}  // namespace Tolvane::Units
