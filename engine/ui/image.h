#pragma once
// A rectangle filled with a sprite (or plain colour), tinted by its colour. Hit by the pointer
// unless its raycast-target flag is turned off.
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Engine {

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}
  explicit Image(Sprite sprite) : Graphic(true), _sprite(std::move(sprite)) {}

  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }

  bool Describe(UIDrawItem& item) const override;

 private:
  Sprite _sprite;
};

}  // namespace Engine
