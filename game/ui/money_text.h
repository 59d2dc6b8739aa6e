#pragma once
// The player's money as a plain number. It follows the money live while enabled and catches up
// the moment it is enabled again.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Text;
}
namespace Tolvane::Core {
class GameDataRepository;
}  // namespace Tolvane::Core

namespace Tolvane::UI {

class MoneyText : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::Text> moneyText;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Inject(Engine::Injector& in) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateText();

  Content _content;
  Core::GameDataRepository* _dataRepository = nullptr;
  Engine::Connection _moneyChanged;
};

}  // namespace Tolvane::UI
