#pragma once
// An on/off switch drawn as one image that flips between two sprites when tapped. Every tap, and
// every assignment of IsOn, notifies: listeners write the setting it stands for each time.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/sprite.h"

namespace Engine {
class Image;
}
namespace Tolvane::Core {
class FeedbackService;
}  // namespace Tolvane::Core

namespace Tolvane::UI {

class CustomToggle : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  Engine::Event<bool> ValueChanged;

  struct Content {
    bool isOn = false;  // the state it starts in
    Engine::Sprite onSprite;
    Engine::Sprite offSprite;
    Engine::Ref<Engine::Image> graphic;
    // Tints for the two states; without them the image keeps its colour. A switch that is off
    // reads as off at a glance when it is grey, not a paler version of the on colour.
    std::optional<Engine::Color> onColor;
    std::optional<Engine::Color> offColor;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = std::move(content);
    _isOn = _content.isOn;
  }

  bool IsOn() const { return _isOn; }
  // Shows the state and notifies, also when the value is the one it had.
  void SetIsOn(bool isOn);

  void Inject(Engine::Injector& in) override;
  // A tap flips the switch and is heard as one.
  void OnPointerClick(const Engine::PointerEventData& data) override;

 private:
  void OnValueChanged();

  Content _content;
  bool _isOn = false;
  Core::FeedbackService* _feedback = nullptr;
};

}  // namespace Tolvane::UI
