#pragma once
// Opens when a race ends with three keys held; closing it lets the game controller show
// the result. Its slots and rewards come later; for now it is a panel with its continue button.
#include "engine/core/ref.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
}

namespace Tolvane::UI::Systems::Screens::LootBox {

class LootBoxScreen : public BaseScreen {
 public:
  struct Content {
    Engine::Ref<Engine::Button> continueButton;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  ScreenType Type() const override { return ScreenType::LootBox; }

  // Closes the screen.
  void OnContinueButtonClicked();

  void OnCreate() override;

 private:
  Content _content;
};

}  // namespace Tolvane::UI::Systems::Screens::LootBox
