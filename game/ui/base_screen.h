#pragma once
// A screen of the game scene: shown by activating its object, hidden by deactivating it. The
// screen stack opens and closes screens; a screen never shows itself.
#include <functional>

#include "engine/core/component.h"
#include "game/ui/screen_type.h"

namespace Engine {
class Button;
}
namespace Tolvane::Core {
class FeedbackService;
}  // namespace Tolvane::Core

namespace Tolvane::UI {

class ScreensController;

class BaseScreen : public Engine::Component {
 public:
  virtual ScreenType Type() const = 0;
  // Overrides run this first, then fill the screen.
  virtual void Show();
  virtual void Hide();
  bool IsShown() const;
  // The button the keyboard focus starts on when the screen opens (Enter presses it then), and the
  // one the back key presses; null when the screen has none.
  virtual Engine::Button* MainButton() const { return nullptr; }
  virtual Engine::Button* BackButton() const { return nullptr; }

  void Inject(Engine::Injector& in) override;

 protected:
  ScreensController& Controller() const { return *_controller; }
  // Null where nothing is to be heard.
  Core::FeedbackService* Feedback() const { return _feedback; }
  // Makes `action` the button's one click handler, dropping any it had; a click is heard as a
  // tap. A button missing from the content is skipped.
  void BindButton(Engine::Button* button, std::function<void()> action);

 private:
  ScreensController* _controller = nullptr;
  Core::FeedbackService* _feedback = nullptr;
};

}  // namespace Tolvane::UI
