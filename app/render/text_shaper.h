#pragma once
// Turns a line of text into the glyphs that draw it: characters joined and reordered as their
// script needs (Arabic letters joined, Devanagari vowel signs before their consonant, conjuncts
// and ligatures), right-to-left runs (Arabic, Hebrew) laid out right to left, each character drawn
// by the first font of the glyph cache that has it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/render/glyph_cache.h"

namespace Tolvane::App {

// One glyph in left-to-right drawing order, positions in pixels at the shaped size.
struct ShapedGlyph {
  int slot = 0;  // the glyph cache's font slot
  std::uint32_t index = 0;
  float x = 0.0f;  // pen position from the line's start, offset included
  float y = 0.0f;  // up from the baseline
  float advance = 0.0f;
  // The first byte of the text this glyph draws (its cluster); glyphs of a ligature or of a
  // letter with its marks share it.
  std::size_t cluster = 0;
  bool rightToLeft = false;  // the glyph's run reads right to left
};

struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;
  float width = 0.0f;
  // The line reads right to left (its first strong character is Arabic, Hebrew, ...).
  bool rightToLeft = false;
};

// Where a caret stands, from the line's left edge, after the first `byteOffset` bytes of the
// `textSize` bytes shaped into `line`: at the far edge of the character before it, which is its
// left edge inside a right-to-left run, so that the caret follows what was typed last in either
// direction. At offset 0 it stands at the near edge of the first character.
float CaretX(const ShapedLine& line, std::size_t byteOffset, std::size_t textSize);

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
