#pragma once
// A short message over the screens ("THIS GAME HAS NO ADS", "NOT ENOUGH MONEY") that shows for a
// couple of seconds and goes by itself. Showing it again while it is up puts up the new text and
// starts its time over. It takes no touches: what lies under it stays usable.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace Tolvane::Core {
class GameTexts;
}  // namespace Tolvane::Core

namespace Tolvane::UI {

// The game shows no adverts; the buttons that would remove them say so. Both are keys of the
// game's texts.
inline constexpr std::string_view NO_ADS_MESSAGE = "no_ads_notice";
inline constexpr std::string_view NOT_ENOUGH_MONEY_MESSAGE = "not_enough_money";

class Notice : public Engine::Component {
 public:
  static constexpr float SHOWN_SECONDS = 2.0f;

  struct Content {
    Engine::Ref<Engine::SceneObject> panel;  // shown while the message is up
    Engine::Ref<Engine::Text> text;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Shows the text under the key `message` in the player's language (the key itself when it
  // is none of the game's texts).
  void Show(std::string_view message);
  // The message up now, or empty.
  std::string Shown() const;

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  void Hide(unsigned generation);

  Content _content;
  const Core::GameTexts* _texts = nullptr;
  std::string _message;
  unsigned _generation = 0;  // which Show a pending hide belongs to
};

}  // namespace Tolvane::UI
