/*
 * Turns a click on the slot's button into the slot's own Clicked event, passing itself so that one
 * handler can serve the whole grid, and shows the picture and frame it is given.
 */
#include "game/shop/shop_screen_slot.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Tolvane::Shop {

void ShopScreenSlot::OnCreate() {
  if (!_content.slotButton) return;
  _content.slotButton->Clicked().RemoveAllListeners();
  _content.slotButton->Clicked().AddListener([this] { Clicked.Raise(*this); });
}

void ShopScreenSlot::SetImage(Engine::Sprite sprite) {
  if (_content.image) _content.image->SetSprite(std::move(sprite));
}

Engine::Sprite ShopScreenSlot::Image() const {
  return _content.image ? _content.image->GetSprite() : Engine::Sprite{};
}

void ShopScreenSlot::SetIsActive(bool active) {
  // The flag is kept even without a frame, so IsActive still answers correctly.
  _isActive = active;
  if (_content.selectFrame) _content.selectFrame->SetActive(active);
}

}  // namespace Tolvane::Shop
