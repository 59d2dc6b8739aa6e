#pragma once
// The interface's pictures, drawn by code at start-up into the sprite atlas: a solid white patch
// for plain colour, rounded panels, discs, rings and simple icons built from shapes. All of them
// are white with soft edges in alpha, so an image's colour tints them.
#include <map>
#include <string>
#include <string_view>

#include "app/atlas_image.h"
#include "app/ui_batch.h"

namespace Tolvane::App {

class SpriteLibrary {
 public:
  static constexpr int AtlasSize = 1024;

  SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The sprite of that name, or nullptr. Names: "white", "rounded", "rounded_small", "circle",
  // "ring", "icon_check", "icon_cross", "icon_arrow_left", "icon_arrow_right", "icon_play",
  // "icon_pause", "icon_star", "icon_heart", "icon_coin", "icon_key", "icon_key_slot", "icon_lock",
  // "icon_gear", "icon_gift", "icon_home", "icon_cart", "switch_on", "switch_off".
  const AtlasSprite* Find(std::string_view name) const;
  // Plain colour: the middle of the white patch.
  const AtlasSprite& White() const { return *_white; }
  const std::map<std::string, AtlasSprite, std::less<>>& All() const { return _sprites; }

  AtlasImage& Atlas() { return _atlas; }
  const AtlasImage& Atlas() const { return _atlas; }

 private:
  template <class Distance>
  void Paint(const std::string& name, int size, float border, const Distance& distance);

  AtlasImage _atlas{AtlasSize, AtlasSize, 4};
  std::map<std::string, AtlasSprite, std::less<>> _sprites;
  const AtlasSprite* _white = nullptr;
};

}  // namespace Tolvane::App
