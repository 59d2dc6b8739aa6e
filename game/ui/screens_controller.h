#pragma once
// Opens the game scene's screens on a stack and closes the topmost on request. A screen opened over
// another is an overlay: the one below stays visible and is told nothing. The keyboard focus
// follows the top of the stack: it goes to the top screen's main button whenever the stack
// changes, and with no screen open (a race) the direction keys steer instead of moving it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/ui/screen_type.h"

namespace Engine {
class Button;
}

namespace Tolvane::UI {

class BaseScreen;

class ScreensController : public Engine::Component {
 public:
  // Raised by HideLastScreen, after the screen is hidden, with its type.
  Engine::Event<ScreenType> ScreenClosed;

  // Every screen of the scene, at most one of each type.
  struct Content {
    std::vector<Engine::Ref<BaseScreen>> screens;
    // What the back key presses while no screen is open (the race's pause button); it does
    // nothing while that button is hidden.
    Engine::Ref<Engine::Button> backButtonWithoutScreen;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Pushes the screen and shows it; the screens already shown stay shown. A type the scene has
  // no screen for is logged and ignored.
  void ShowScreen(ScreenType type);
  // Pops and hides the top screen, then raises ScreenClosed. Nothing happens on an empty stack.
  void HideLastScreen();
  // Null when the scene has no screen of that type.
  BaseScreen* GetScreen(ScreenType type) const;

  // Bottom first.
  std::vector<ScreenType> Stack() const;
  // The screens of the stack that are visible now, bottom first.
  std::vector<ScreenType> ShownScreens() const;

  // Builds the table, hides every screen and shows the main screen.
  void OnFirstFrame() override;

 private:
  void FocusTopScreen();

  Content _content;
  std::vector<std::pair<ScreenType, Engine::Ref<BaseScreen>>> _table;
  std::vector<Engine::Ref<BaseScreen>> _showedScreens;
};

}  // namespace Tolvane::UI
