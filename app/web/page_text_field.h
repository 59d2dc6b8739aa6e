#pragma once
// The bridge between the interface's text field and the page's real, visually hidden text input
// laid over it (web/page.js). A phone raises its keyboard only for a real input the player
// tapped, and only a real input takes what a keyboard sends: typed and pasted text, IME
// composition, dictation. So the page input stands where the field is drawn, its focus is the
// field's focus, and whatever it holds is replayed into the field as typing, through the same
// queue and rules as a desktop keyboard's (the field's character limit, the cleaning); what the
// field kept goes back into the page input. The edit ends as on the desktop: Enter, a tap
// elsewhere, or the page input losing focus.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_input.h"

namespace Engine {
class UISystem;
class World;
}  // namespace Engine

namespace Tolvane::App::Web {

class PageTextField {
 public:
  // Where the page input should stand, in drawable pixels from the bottom left, and what it
  // should hold.
  struct Placement {
    Engine::Rect rect;
    bool focused = false;
    std::string text;
  };

  // The text field shown now and not covered at its middle, or nullopt when there is none.
  std::optional<Placement> Find(Engine::World& world, Engine::UISystem& ui);
  // The page input was focused: the field found last takes the focus. False when there is none.
  bool Focus(Engine::UISystem& ui);
  // The page input now holds `text`: the field's text is replaced by it, typed.
  void Replace(std::string_view text, Engine::UISystem& ui);
  // The page input lost focus: the edit ends (with its end notification) if it is still on.
  void End(Engine::UISystem& ui);

 private:
  static constexpr int SearchInterval = 30;
  bool OnTop(Engine::UISystem& ui, Engine::Vector2 point) const;
  Engine::Ref<Engine::TextInput> _field;
  int _framesUntilSearch = 0;
};

}  // namespace Tolvane::App::Web
