#pragma once
// Names whose scripts need shaping, with the glyphs the game's shaper gives them in the bold
// face at 46 px with the fonts the game ships: the desktop (system HarfBuzz, FreeType) and the
// browser (HarfBuzz and FriBidi built from source, stb_truetype) are both held to this table, so
// the two builds cannot drift apart.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/render/glyph_cache.h"
#include "app/render/text_shaper.h"

namespace Tolvane::App::TestNames {

using Glyphs = std::vector<std::pair<int, std::uint32_t>>;  // font slot, glyph index, left to right

struct ShapedName {
  const char* script;
  const char* text;
  Glyphs glyphs;
};

inline Glyphs ShapeBold(TextShaper& shaper, const std::string& text) {
  ShapedLine line;
  shaper.Shape(text, 46, FontFace::Bold, line);
  Glyphs out;
  for (const ShapedGlyph& g : line.glyphs) out.emplace_back(g.slot, g.index);
  return out;
}

inline const std::vector<ShapedName>& Names() {
  static const std::vector<ShapedName> names = {
      // The interface's bold face has Arabic; the words run right to left, each joined.
      {"Arabic",
       "مريم عبد الرحمن",
       {{1, 5340}, {1, 5338}, {1, 5273}, {1, 5284}, {1, 5333}, {1, 1365}, {1, 3}, {1, 5280}, {1, 5256}, {1, 5313},
        {1, 3}, {1, 5336}, {1, 5353}, {1, 5284}, {1, 5337}}},
      // From the third fallback (FreeSans): conjuncts and the i-sign before its consonant.
      {"Devanagari",
       "अक्षिता श्रीवास्तव",
       {{4, 1377}, {4, 1435}, {4, 5099}, {4, 1408}, {4, 1434}, {1, 3}, {4, 1426}, {4, 1449}, {4, 1420}, {4, 1436},
        {4, 1425}, {4, 1434}, {4, 5148}, {4, 1408}, {4, 1425}}},
  };
  return names;
}

}  // namespace Tolvane::App::TestNames
