#pragma once
// One covered slot of the loot box: a button over it, the cover of a closed slot, a small picture
// for money, a large one for a skin, and a caption. The screen decides what a tap gives.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace Engine

namespace Tolvane::UI {

class LootBoxSlot : public Engine::Component {
 public:
  Engine::Event<LootBoxSlot&> Clicked;

  struct Content {
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::SceneObject> overlay;  // active while the slot is closed
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Image> fullSizeImage;
    Engine::Ref<Engine::Text> text;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  std::string Text() const;
  void SetText(std::string text);
  Engine::Sprite Image() const;
  void SetImage(Engine::Sprite sprite);
  Engine::Sprite BigImage() const;
  void SetBigImage(Engine::Sprite sprite);
  bool OverlayShowed() const;
  void SetOverlayShowed(bool showed);
  bool BigImageShowed() const;
  void SetBigImageShowed(bool showed);

  void OnCreate() override;

 private:
  Content _content;
};

}  // namespace Tolvane::UI
