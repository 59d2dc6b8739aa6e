#pragma once
// The interface's pictures, drawn by code at start-up into the sprite atlas: a solid white patch
// for plain colour, rounded panels, discs, rings and simple icons built from shapes. All of them
// are white with soft edges, so an image's colour tints them and the atlas keeps only coverage
// (one byte a texel, like the glyphs').
//
// A picture is painted into the atlas the first time it is asked for: start-up pays only for the
// plain-colour patch, and a screen that never shows the gear icon never draws it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/atlas_image.h"
#include "app/ui_batch.h"

namespace Tolvane::App {

class SpriteLibrary {
 public:
  static constexpr int AtlasSize = 1024;

  SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;
  ~SpriteLibrary();

  // The sprite of that name, painted now if it was not yet, or nullptr. Names: "white",
  // "rounded", "rounded_small", "circle", "ring", "icon_check", "icon_cross", "icon_arrow_left",
  // "icon_arrow_right", "icon_play", "icon_pause", "icon_star", "icon_heart", "icon_coin",
  // "icon_key", "icon_key_slot", "icon_lock", "icon_gear", "icon_gift", "icon_home", "icon_cart",
  // "switch_on", "switch_off".
  const AtlasSprite* Find(std::string_view name);
  // Plain colour: the middle of the white patch.
  const AtlasSprite& White() const { return *_white; }
  bool IsPainted(std::string_view name) const { return _sprites.contains(name); }

  AtlasImage& Atlas() { return _atlas; }
  const AtlasImage& Atlas() const { return _atlas; }

  using Distance = std::function<float(float x, float y)>;
  // The coverage of a shape on a square of `size` texels, row 0 at the top: full a texel inside,
  // none a texel outside, the edge soft in between. `distance` is signed, in texels, negative
  // inside. When it is `steady` (it changes no faster than the point moves, as the distance to
  // an edge does), the blocks of texels far from the edge are filled without asking it for each
  // one, to the same result.
  static std::vector<std::uint8_t> Coverage(int size, const Distance& distance, bool steady);

 private:
  // How to paint one picture: its square size in texels, its nine-slice border, and the signed
  // distance (texels, negative inside) from a texel centre to the shape's edge; `steady` as for
  // Coverage.
  struct Recipe {
    int size = 0;
    float border = 0.0f;
    Distance distance;
    bool steady = true;
  };
  void AddRecipes();
  AtlasSprite& Paint(const std::string& name, const Recipe& recipe);

  AtlasImage _atlas{AtlasSize, AtlasSize, 1};
  std::map<std::string, Recipe, std::less<>> _recipes;
  std::map<std::string, AtlasSprite, std::less<>> _sprites;
  const AtlasSprite* _white = nullptr;
};

}  // namespace Tolvane::App
