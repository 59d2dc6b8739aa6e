#pragma once
// Turns a line of text into the glyphs that draw it: characters joined and reordered as their
// script needs (Arabic letters joined, Devanagari vowel signs before their consonant, conjuncts
// and ligatures), right-to-left runs (Arabic, Hebrew) laid out right to left, each character drawn
// by the first font of the glyph cache that has it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/glyph_cache.h"

namespace Tolvane::App {

// One glyph in left-to-right drawing order, positions in pixels at the shaped size.
struct ShapedGlyph {
  int slot = 0;  // the glyph cache's font slot
  std::uint32_t index = 0;
  float x = 0.0f;  // pen position from the line's start, offset included
  float y = 0.0f;  // up from the baseline
};

struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;
  float width = 0.0f;
  // The line reads right to left (its first strong character is Arabic, Hebrew, ...).
  bool rightToLeft = false;
};

class TextShaper {
 public:
  virtual ~TextShaper() = default;
  // `out` is reused, so steady frames do not allocate. Text is one line, UTF-8; malformed bytes
  // read as U+FFFD.
  virtual void Shape(std::string_view text, int pixelSize, FontFace face, ShapedLine& out) = 0;
};

// The shaper of this build, or nullptr when it draws text character by character.
std::unique_ptr<TextShaper> MakeTextShaper(GlyphCache& glyphs);

}  // namespace Tolvane::App
