#pragma once
// The settings' language control: a button that shows the language the game speaks, in that
// language's own name, and moves on to the next shipped language when tapped. The choice is kept
// at once; the game scene is then built again behind the blackout, so every text comes back in
// the new language.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Tolvane::Core {
class GameTexts;
class FeedbackService;
}  // namespace Tolvane::Core
namespace Tolvane::UI {
class ScreenBlackout;
}

namespace Tolvane::UI {

class LanguageButton : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> label;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void OnClicked();

  void Inject(Engine::Injector& in) override;
  void OnFirstFrame() override;

 private:
  Content _content;
  Core::GameTexts* _texts = nullptr;
  Core::FeedbackService* _feedback = nullptr;
  ScreenBlackout* _blackout = nullptr;
  bool _switching = false;  // a second tap during the fade changes nothing more
};

}  // namespace Tolvane::UI
