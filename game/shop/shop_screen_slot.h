#pragma once
// One slot of the shop's grid: the product's picture, the frame that marks the equipped product,
// and a button. Both tabs share the slots; the shop screen fills them.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
}  // namespace Engine

namespace Tolvane::Shop {

class ShopScreenSlot : public Engine::Component {
 public:
  Engine::Event<ShopScreenSlot&> Clicked;

  struct Content {
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::SceneObject> selectFrame;
    Engine::Ref<Engine::Button> slotButton;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void SetImage(Engine::Sprite sprite);
  Engine::Sprite Image() const;
  // Whether the slot shows the equipped product; its frame is shown to match.
  bool IsActive() const { return _isActive; }
  void SetIsActive(bool active);

  void OnCreate() override;

 private:
  Content _content;
  bool _isActive = false;
};

}  // namespace Tolvane::Shop
