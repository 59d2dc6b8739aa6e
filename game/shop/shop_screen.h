#pragma once
// The shop scene's screen. For now it only leads back: its return button loads the game scene
// under the blackout. Products, tabs and buying come with the shop itself.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Button;
}
namespace Tolvane::UI {
class ScreenBlackout;
}

namespace Tolvane::UI::Systems::Screens::Shop {

class ShopScreen : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::Button> returnButton;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void OnReturnButtonClicked();

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  Content _content;
  ScreenBlackout* _screenBlackout = nullptr;
};

}  // namespace Tolvane::UI::Systems::Screens::Shop
