/*
 * Turns the button's taps into Clicked, raised with the slot itself, and passes text, pictures and
 * visibility on to the parts. A missing part is allowed: its setter does nothing and its getter
 * gives an empty or false value.
 */
#include "game/ui/loot_box_slot.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Tolvane::UI {

void LootBoxSlot::OnCreate() {
  if (!_content.button) return;
  // Cleared first, so that one tap raises Clicked once; listeners put on the button earlier are
  // dropped too.
  _content.button->Clicked().RemoveAllListeners();
  _content.button->Clicked().AddListener([this] { Clicked.Raise(*this); });
}

std::string LootBoxSlot::Text() const { return _content.text ? _content.text->GetText() : std::string(); }

void LootBoxSlot::SetText(std::string text) {
  if (_content.text) _content.text->SetText(std::move(text));
}

Engine::Sprite LootBoxSlot::Image() const {
  return _content.image ? _content.image->GetSprite() : Engine::Sprite{};
}

void LootBoxSlot::SetImage(Engine::Sprite sprite) {
  if (_content.image) _content.image->SetSprite(std::move(sprite));
}

Engine::Sprite LootBoxSlot::BigImage() const {
  return _content.fullSizeImage ? _content.fullSizeImage->GetSprite() : Engine::Sprite{};
}

void LootBoxSlot::SetBigImage(Engine::Sprite sprite) {
  if (_content.fullSizeImage) _content.fullSizeImage->SetSprite(std::move(sprite));
}

// The overlay's own active flag is the record of a closed slot. Without an overlay this is false,
// and LootBoxScreen then ignores the slot's taps.
bool LootBoxSlot::OverlayShowed() const { return _content.overlay && _content.overlay->ActiveSelf(); }

void LootBoxSlot::SetOverlayShowed(bool showed) {
  if (_content.overlay) _content.overlay->SetActive(showed);
}

bool LootBoxSlot::BigImageShowed() const {
  return _content.fullSizeImage && _content.fullSizeImage->GetSceneObject().ActiveSelf();
}

void LootBoxSlot::SetBigImageShowed(bool showed) {
  if (_content.fullSizeImage) _content.fullSizeImage->GetSceneObject().SetActive(showed);
}

}  // namespace Tolvane::UI
