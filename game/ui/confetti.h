#pragma once
// A shower of paper confetti over a screen, falling from the top each time its object is shown:
// the win's celebration, which comes up with the victory jingle. Each piece drifts from side to
// side and flutters (its width swings as if it turned over) on a path of its own, the same on
// every win. It takes no touches.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/tween/tween_handle.h"

namespace Engine {
class UIRect;
}

namespace Tolvane::UI {

class Confetti : public Engine::Component {
 public:
  static constexpr float SECONDS = 2.8f;

  struct Content {
    // Anchored at the top centre of an area the height of the screen or more.
    std::vector<Engine::Ref<Engine::UIRect>> pieces;
    float width = 1080.0f;   // how far apart the pieces start, side to side
    float height = 2200.0f;  // how far they fall
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Where piece `index` is `seconds` into the shower (anchored position) and how wide it is as a
  // share of its own width.
  struct Place {
    Engine::Vector2 position;
    float flutter = 1.0f;
  };
  Place PlaceOf(std::size_t index, float seconds) const;

  void OnEnable() override;

 private:
  void ShowAt(float seconds);

  Content _content;
  std::vector<Engine::Vector2> _sizes;  // each piece's own size, as built
  Engine::TweenHandle _shower;
};

}  // namespace Tolvane::UI
