/*
 * Describes an image to the renderer by pointing at its own sprite.
 */
#include "engine/ui/image.h"

namespace Engine {

bool Image::Describe(UIDrawItem& item) const {
  item.kind = UIDrawKind::Image;
  item.sprite = &_sprite;
  return true;
}

}  // namespace Engine
