// Text shaping with HarfBuzz and the bidirectional algorithm with FriBidi.
//
// A line is cut into runs that share an embedding level and a font, the runs are put in visual
// order (Unicode's rule L2), and each is shaped with the whole line as its context so that letters
// join across a change of font.
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "app/render/text_shaper.h"
#include "app/interface/utf8.h"

namespace Tolvane::App {

namespace {

struct HbFontDeleter {
  void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
using HbFont = std::unique_ptr<hb_font_t, HbFontDeleter>;

struct HbBufferDeleter {
  void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

class HarfBuzzShaper final : public TextShaper {
 public:
  explicit HarfBuzzShaper(GlyphCache& glyphs) : _glyphs(glyphs), _buffer(hb_buffer_create()) {}

  void Shape(std::string_view text, int pixelSize, FontFace face, ShapedLine& out) override;

 private:
  struct Run {
    std::size_t begin;  // in code points
    std::size_t end;
    int slot;
    FriBidiLevel level;
  };

  // The HarfBuzz font of a slot, made when first needed; nullptr when the slot has no font bytes.
  hb_font_t* FontOf(int slot);
  void Decode(std::string_view text, FontFace face);
  void ShapeRun(const Run& run, float scale, ShapedLine& out, float& pen);

  GlyphCache& _glyphs;
  std::unique_ptr<hb_buffer_t, HbBufferDeleter> _buffer;
  std::unordered_map<int, HbFont> _fonts;
  // The glyph cache's face generation the fonts above were made in: a face replaced since
  // leaves them reading the old file's bytes, freed with it.
  std::uint64_t _faceGeneration = 0;
  // Kept between calls so steady frames do not allocate.
  std::vector<std::size_t> _clusters;
  std::vector<char32_t> _codepoints;
  std::vector<std::size_t> _bytes;  // where each code point starts in the text
  std::vector<int> _slots;
  std::vector<FriBidiCharType> _types;
  std::vector<FriBidiBracketType> _brackets;
  std::vector<FriBidiLevel> _levels;
  std::vector<Run> _runs;
};

hb_font_t* HarfBuzzShaper::FontOf(int slot) {
  if (const auto it = _fonts.find(slot); it != _fonts.end()) return it->second.get();
  hb_font_t* made = nullptr;
  if (FontFile* file = _glyphs.FontAt(slot); file && !file->Bytes().empty()) {
    const std::string_view bytes = file->Bytes();
    // The bytes stay mapped as long as the font file, which outlives this shaper's use of it.
    hb_blob_t* blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    made = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
  }
  _fonts.emplace(slot, HbFont(made));
  return made;
}

void HarfBuzzShaper::Decode(std::string_view text, FontFace face) {
  _codepoints.clear();
  _bytes.clear();
  _slots.clear();
  Engine::Utf8::GraphemeBoundaries(text, _clusters);
  const std::vector<std::size_t>& clusters = _clusters;
  for (std::size_t c = 0; c + 1 < clusters.size(); ++c) {
    // A whole cluster takes its base character's font, so marks stay on the letter they belong to.
    std::size_t offset = clusters[c];
    const std::size_t first = _codepoints.size();
    while (offset < clusters[c + 1]) {
      _bytes.push_back(offset);
      _codepoints.push_back(Utf8::Next(text, offset));
    }
    int slot = _glyphs.FontSlotFor(_codepoints[first], face);
    if (slot < 0) {
      // No font has it: drawn as the main font's '?'.
      _codepoints.resize(first + 1);
      _bytes.resize(first + 1);
      _codepoints[first] = U'?';
      slot = static_cast<int>(face);
    }
    _slots.resize(_codepoints.size(), slot);
  }
}

void HarfBuzzShaper::Shape(std::string_view text, int pixelSize, FontFace face, ShapedLine& out) {
  out.glyphs.clear();
  out.width = 0.0f;
  out.rightToLeft = false;
  if (_glyphs.FaceGeneration() != _faceGeneration) {
    _fonts.clear();
    _faceGeneration = _glyphs.FaceGeneration();
  }
  Decode(text, face);
  const std::size_t count = _codepoints.size();
  if (count == 0) return;

  // Embedding levels, the paragraph's direction taken from its first strong character.
  _types.resize(count);
  _brackets.resize(count);
  _levels.resize(count);
  const auto* chars = reinterpret_cast<const FriBidiChar*>(_codepoints.data());
  fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(count), _types.data());
  fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(count), _types.data(), _brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(_types.data(), _brackets.data(), static_cast<FriBidiStrIndex>(count),
                                          &direction, _levels.data()) == 0) {
    std::fill(_levels.begin(), _levels.end(), FriBidiLevel{0});
    direction = FRIBIDI_PAR_LTR;
  }
  out.rightToLeft = direction == FRIBIDI_PAR_RTL;

  _runs.clear();
  for (std::size_t i = 0; i < count; ++i) {
    if (!_runs.empty() && _runs.back().slot == _slots[i] && _runs.back().level == _levels[i]) {
      _runs.back().end = i + 1;
    } else {
      _runs.push_back({i, i + 1, _slots[i], _levels[i]});
    }
  }
  // Rule L2: from the highest level down to the lowest odd one, reverse every sequence of runs
  // at that level or above.
  int highest = 0, lowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 2;
  for (const Run& run : _runs) {
    highest = std::max(highest, static_cast<int>(run.level));
    if (run.level % 2 == 1) lowestOdd = std::min(lowestOdd, static_cast<int>(run.level));
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (std::size_t i = 0; i < _runs.size();) {
      if (_runs[i].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < _runs.size() && _runs[j].level >= level) ++j;
      std::reverse(_runs.begin() + static_cast<std::ptrdiff_t>(i), _runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }

  float pen = 0.0f;
  for (const Run& run : _runs) ShapeRun(run, static_cast<float>(pixelSize), out, pen);
  out.width = pen;
}

void HarfBuzzShaper::ShapeRun(const Run& run, float pixelSize, ShapedLine& out, float& pen) {
  hb_font_t* font = FontOf(run.slot);
  if (!font) return;
  hb_buffer_t* buffer = _buffer.get();
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(_codepoints.data()),
                      static_cast<int>(_codepoints.size()), static_cast<unsigned>(run.begin),
                      static_cast<int>(run.end - run.begin));
  const bool rightToLeft = run.level % 2 == 1;
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);

  // HarfBuzz works in font units (its default scale is the em square).
  const float scale = pixelSize / static_cast<float>(hb_face_get_upem(hb_font_get_face(font)));
  unsigned length = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &length);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &length);
  for (unsigned i = 0; i < length; ++i) {
    // Clusters are the code points' indices, as they were added to the buffer.
    const float advance = static_cast<float>(position[i].x_advance) * scale;
    out.glyphs.push_back({run.slot, info[i].codepoint, pen + static_cast<float>(position[i].x_offset) * scale,
                          static_cast<float>(position[i].y_offset) * scale, advance, _bytes[info[i].cluster],
                          rightToLeft});
    pen += advance;
  }
}

}  // namespace

std::unique_ptr<TextShaper> MakeTextShaper(GlyphCache& glyphs) { return std::make_unique<HarfBuzzShaper>(glyphs); }

}  // namespace Tolvane::App
