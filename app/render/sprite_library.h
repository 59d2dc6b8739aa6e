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

#include "app/render/atlas_image.h"
#include "app/render/ui_batch.h"

namespace Tolvane::App {

class SpriteLibrary {
 public:
  static constexpr int AtlasSize = 1024;
  // Twice as wide as tall, so that every picture of both scenes fits; the glyphs' page beside it
  // keeps the shared texture at the glyphs' height.
  static constexpr int AtlasWidth = 2 * AtlasSize;

  // How pictures are painted: by blocks skips asking a steady shape's distance for the texels far
  // from its edge; texel by texel asks for all of them, the same bytes more slowly.
  enum class Painting { ByBlocks, TexelByTexel };

  explicit SpriteLibrary(Painting painting = Painting::ByBlocks);
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;
  ~SpriteLibrary();

  // The sprite of that name, painted now if it was not yet, or nullptr. Names: "white",
  // "rounded", "rounded_small", "circle", "ring", "icon_check", "icon_cross", "icon_arrow_left",
  // "icon_arrow_right", "icon_play", "icon_pause", "icon_star", "icon_heart", "icon_coin",
  // "icon_key", "icon_key_slot", "icon_lock", "icon_gear", "icon_gift", "icon_home", "icon_cart",
  // "switch_on", "switch_off", "icon_video", "icon_question"; the skins' badges and bare figures
  // "skin_<name>" and "skin_<name>_clear" (normal, minion, lego, monkey, halk, gachy) and
  // "skin_locked"; the grow-item models "item_<name>" and their outlines "item_<name>_off"
  // (chikensleg, pill, pig, beer, donut, pizza); the reward dial's sectors "dial_<from>_<to>"
  // (degrees counterclockwise from the right, centred on the middle of the bottom edge, twice as
  // wide as tall, those of the dial's table in game/core/victory_dial.h) and its
  // "dial_arrow", pointing up from a hub near the bottom.
  const AtlasSprite* Find(std::string_view name);
  // Plain colour: the middle of the white patch.
  const AtlasSprite& White() const { return *_white; }
  bool IsPainted(std::string_view name) const { return _sprites.contains(name); }
  // Every name Find knows, painted or not.
  std::vector<std::string> Names() const;

  AtlasImage& Atlas() { return _atlas; }
  const AtlasImage& Atlas() const { return _atlas; }

  using Distance = std::function<float(float x, float y)>;
  // The coverage of a shape on `width` x `height` texels, row 0 at the top: full a texel inside,
  // none a texel outside, the edge soft in between. `distance` is signed, in texels, negative
  // inside. When it is `steady` (it changes no faster than the point moves, as the distance to
  // an edge does), the blocks of texels far from the edge are filled without asking it for each
  // one, to the same result.
  static std::vector<std::uint8_t> Coverage(int width, int height, const Distance& distance, bool steady);

 private:
  // How to paint one picture: its width in texels, its nine-slice border, the signed distance
  // (texels, negative inside) from a texel centre to the shape's edge, its height and whether the
  // distance is steady, as for Coverage.
  struct Recipe {
    int size = 0;
    float border = 0.0f;
    Distance distance;
    int height = 0;  // 0: square
    bool steady = true;
  };
  void AddRecipes();
  AtlasSprite& Paint(const std::string& name, const Recipe& recipe);

  Painting _painting;
  AtlasImage _atlas{AtlasWidth, AtlasSize, 1};
  std::map<std::string, Recipe, std::less<>> _recipes;
  std::map<std::string, AtlasSprite, std::less<>> _sprites;
  const AtlasSprite* _white = nullptr;
};

}  // namespace Tolvane::App
