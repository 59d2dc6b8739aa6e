#pragma once
// Offers the player a skin when the free-skin bar fills, over the victory screen. Its offer
// comes later; for now it is a panel with its continue button, which declines.
#include "engine/core/ref.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
}

namespace Tolvane::UI::Systems::Screens::Other {

class SkinGiftScreen : public BaseScreen {
 public:
  struct Content {
    Engine::Ref<Engine::Button> continueButton;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  ScreenType Type() const override { return ScreenType::SkinGift; }

  // Closes the screen.
  void OnContinueButtonClicked();

  void OnCreate() override;

 private:
  Content _content;
};

}  // namespace Tolvane::UI::Systems::Screens::Other
