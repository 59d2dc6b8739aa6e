#pragma once
// The keys held, as a row of key pictures: one place per key, showing a key held or missing. It
// follows the keys live while enabled and catches up the moment it is enabled again.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace Engine {
class Image;
}
namespace Tolvane::Core {
class GameDataRepository;
}  // namespace Tolvane::Core

namespace Tolvane::UI {

class KeysCounter : public Engine::Component {
 public:
  struct Content {
    Engine::Sprite enabledKeySprite;
    Engine::Sprite disabledKeySprite;
    std::vector<Engine::Ref<Engine::Image>> keysImages;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Inject(Engine::Injector& in) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateUI();

  Content _content;
  Core::GameDataRepository* _dataRepository = nullptr;
  Engine::Connection _keysChanged;
};

}  // namespace Tolvane::UI
