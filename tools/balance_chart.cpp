/*
 * Draws the balance results as one picture, win-rate bars above race times, and saves it as a PNG.
 * DrawBalanceChart gathers the distinct levels and skills from the summary rows, then hands the
 * same two lists to the legend and both panels, so a skill's index picks the same colour
 * everywhere. Panel turns values and level slots into pixels, and Canvas turns shapes and text
 * into bytes in an RGB buffer. Later drawing covers earlier drawing, so the order of calls decides
 * what stays visible. WritePng then encodes the finished buffer.
 */
#include "tools/balance_chart.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace Tolvane::Balance {
namespace {

// 5×7 glyphs, a row a byte with the leftmost pixel in bit 4.
struct Glyph {
  char c;
  std::array<std::uint8_t, 7> rows;
};
// Must keep its '?' entry: GlyphFor falls back to it, and without it that fallback would call
// itself without end.
constexpr Glyph FONT[] = {
    {' ', {0, 0, 0, 0, 0, 0, 0}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'.', {0, 0, 0, 0, 0, 0x0C, 0x0C}},
    {',', {0, 0, 0, 0, 0x0C, 0x04, 0x08}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
    {'-', {0, 0, 0, 0x0E, 0, 0, 0}},
    {':', {0, 0x0C, 0x0C, 0, 0x0C, 0x0C, 0}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {'/', {0, 0x01, 0x02, 0x04, 0x08, 0x10, 0}},
    {'=', {0, 0, 0x1F, 0, 0x1F, 0, 0}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0, 0x04}},
};
constexpr int GLYPH_WIDTH = 5;
constexpr int GLYPH_HEIGHT = 7;
constexpr int GLYPH_ADVANCE = 6;  // a column of space after each

// Lower-case letters share the capitals' glyphs. The search is by byte, so a character of several
// UTF-8 bytes shows one '?' for each byte.
const Glyph& GlyphFor(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& glyph : FONT) {
    if (glyph.c == c) return glyph;
  }
  return GlyphFor('?');
}

constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb INK{40, 40, 40};
constexpr Rgb GRID{225, 225, 225};
constexpr Rgb BAND{222, 242, 222};
constexpr Rgb BAND_INK{60, 130, 60};
constexpr Rgb SKILL_COLORS[] = {
    {230, 120, 30}, {40, 100, 200}, {40, 160, 80}, {170, 60, 170}, {120, 120, 120}};

// Wraps round when there are more skills than colours: with five colours, index 5 gets the colour
// of index 0 again.
Rgb SkillColor(std::size_t index) { return SKILL_COLORS[index % std::size(SKILL_COLORS)]; }

std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A panel's plotting area and the values its vertical axis runs over.
struct Panel {
  int left, top, width, height;
  // high must be above low, since Y divides by their difference.
  double low, high;

  // Pixel rows grow downwards, so the scaled value is taken off the bottom edge. With top 100,
  // height 320 and an axis of 0 to 100, the value 50 lands on row 260 and 0 on row 420. A value
  // off the axis is clamped to the nearer edge, so it never leaves the panel.
  int Y(double value) const {
    const double t = (std::clamp(value, low, high) - low) / (high - low);
    return top + height - static_cast<int>(std::lround(t * height));
  }
  // The middle of the level's slot, the levels spread evenly over the width.
  int X(std::size_t slot, std::size_t slots) const {
    // The half puts the point mid-slot: with left 90, width 400 and 4 slots, slot 0 is at 140 and
    // slot 1 at 240.
    return left + static_cast<int>((slot + 0.5) * width / static_cast<double>(slots));
  }
  int SlotWidth(std::size_t slots) const { return width / static_cast<int>(slots); }
};

void DrawAxes(Canvas& canvas, const Panel& panel, const std::vector<int>& levels, double tick,
              const std::string& unit, const std::string& title) {
  // The small margin keeps the top gridline when adding up ticks overshoots high by a rounding
  // error.
  for (double value = panel.low; value <= panel.high + 1e-9; value += tick) {
    const int y = panel.Y(value);
    canvas.Line(panel.left, y, panel.left + panel.width, y, GRID);
    const std::string label = Fixed(value, 0) + unit;
    canvas.Text(panel.left - 10 - Canvas::TextWidth(label), y - Canvas::TextHeight() / 2, label, INK);
  }
  // The axis lines come after the gridlines so that the pale grid does not cut into them.
  canvas.Line(panel.left, panel.top, panel.left, panel.top + panel.height, INK, 2);
  canvas.Line(panel.left, panel.top + panel.height, panel.left + panel.width, panel.top + panel.height, INK,
              2);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int x = panel.X(i, levels.size());
    canvas.Line(x, panel.top + panel.height, x, panel.top + panel.height + 6, INK, 2);
    const std::string label = std::to_string(levels[i]);
    canvas.Text(x - Canvas::TextWidth(label) / 2, panel.top + panel.height + 12, label, INK);
  }
  const std::string axis = "LEVEL";
  canvas.Text(panel.left + panel.width / 2 - Canvas::TextWidth(axis) / 2, panel.top + panel.height + 36, axis,
              INK);
  canvas.Text(panel.left, panel.top - 34, title, INK, 3);
}

// Comparing floats exactly works because the skills searched for were copied from these same rows.
// If a level and skill appear twice, the first row wins; null means the pair has no row.
const Summary* Find(const std::vector<Summary>& rows, int level, float skill) {
  for (const Summary& row : rows) {
    if (row.level == level && row.skill == skill) return &row;
  }
  return nullptr;
}

void DrawWinRates(Canvas& canvas, const Panel& panel, const std::vector<Summary>& rows,
                  const std::vector<int>& levels, const std::vector<float>& skills) {
  DrawAxes(canvas, panel, levels, 25.0, "%", "PLAYER WIN RATE");
  // The bars of one level share four fifths of its slot, leaving a gap between levels: a slot of
  // 90 pixels and 3 skills give 72 / 3 = 24 pixels each. skills cannot be empty here, as each row
  // that adds a level also supplies a skill.
  const int bar = std::clamp(panel.SlotWidth(levels.size()) * 4 / 5 / static_cast<int>(skills.size()), 1, 40);
  const int group = bar * static_cast<int>(skills.size());
  for (std::size_t l = 0; l < levels.size(); ++l) {
    const int groupLeft = panel.X(l, levels.size()) - group / 2;
    for (std::size_t s = 0; s < skills.size(); ++s) {
      const Summary* row = Find(rows, levels[l], skills[s]);
      if (!row) continue;
      // The bar hangs from this row down to the axis, so a win rate of 0 gives a height of 0 and
      // draws nothing.
      const int top = panel.Y(row->WinRate() * 100.0);
      canvas.Fill(groupLeft + static_cast<int>(s) * bar, top, bar - 2, panel.top + panel.height - top,
                  SkillColor(s));
    }
  }
}

void DrawRaceTimes(Canvas& canvas, const Panel& panel, const std::vector<Summary>& rows,
                   const std::vector<int>& levels, const std::vector<float>& skills, const Targets& targets) {
  // The longer time is higher up the panel, so raceMax gives the band's top edge and raceMin its
  // bottom. The band is filled before the axes so the gridlines show over it.
  const int bandTop = panel.Y(targets.raceMax);
  canvas.Fill(panel.left + 1, bandTop, panel.width, panel.Y(targets.raceMin) - bandTop, BAND);
  DrawAxes(canvas, panel, levels, 10.0, "", "RACE TIME (S): MEDIAN AND QUARTILES");
  const std::string band = "TARGET " + Fixed(targets.raceMin, 0) + "-" + Fixed(targets.raceMax, 0) +
                           " S AT SKILL " + Fixed(targets.referenceSkill, 2);
  // Under the band, where the hard levels' times do not reach.
  canvas.Text(panel.left + panel.width - Canvas::TextWidth(band) - 8, panel.Y(targets.raceMin) + 6, band, BAND_INK);
  // Skills are spread sideways within a level so their markers do not hide each other. A slot of
  // 90 gives a group of 54, and 3 skills then sit at offsets -27, 0 and 27; a lone skill stays in
  // the centre.
  const int group = panel.SlotWidth(levels.size()) * 3 / 5;
  const int step = skills.size() > 1 ? group / static_cast<int>(skills.size() - 1) : 0;
  for (std::size_t s = 0; s < skills.size(); ++s) {
    const Rgb color = SkillColor(s);
    const int offset = skills.size() > 1 ? -group / 2 + static_cast<int>(s) * step : 0;
    bool joined = false;
    int lastX = 0, lastY = 0;
    for (std::size_t l = 0; l < levels.size(); ++l) {
      const Summary* row = Find(rows, levels[l], skills[s]);
      // A level without a row or without race times breaks the line, so the medians on either side
      // of the gap are not joined as if they were neighbours.
      if (!row || !row->raceSeconds) {
        joined = false;
        continue;
      }
      const Quartiles& q = *row->raceSeconds;
      const int x = panel.X(l, levels.size()) + offset;
      const int y = panel.Y(q.median);
      canvas.Line(x, panel.Y(q.q1), x, panel.Y(q.q3), color, 3);
      canvas.Line(x - 4, panel.Y(q.q1), x + 4, panel.Y(q.q1), color, 2);
      canvas.Line(x - 4, panel.Y(q.q3), x + 4, panel.Y(q.q3), color, 2);
      if (joined) canvas.Line(lastX, lastY, x, y, color, 1);
      canvas.Dot(x, y, 5, color);
      joined = true;
      lastX = x;
      lastY = y;
    }
  }
}

// Works leftwards from the right edge, last skill first, so the entries still read in skill order
// from left to right. The 34 pixels hold the swatch, the space before the label and the gap to the
// next entry.
void DrawLegend(Canvas& canvas, const std::vector<float>& skills, int right, int y) {
  int x = right;
  for (std::size_t s = skills.size(); s-- > 0;) {
    const std::string label = "SKILL " + Fixed(skills[s], 2);
    x -= Canvas::TextWidth(label) + 34;
    canvas.Fill(x, y, 18, 18, SkillColor(s));
    canvas.Text(x + 24, y + 2, label, INK);
  }
}

}  // namespace

// A size below 1 becomes 1, so the buffer is never empty. It is sized from the clamped members,
// which therefore have to be declared before _pixels in the class.
Canvas::Canvas(int width, int height, Rgb background)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * _height * 3) {
  Fill(0, 0, _width, _height, background);
}

// Does no clipping, unlike Fill: x and y must lie inside the canvas.
Rgb Canvas::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 3;
  return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
}

// Clips to the canvas, and the other drawing methods write their pixels through here, so they may
// be given points partly or wholly outside. A width or height of zero or less draws nothing.
void Canvas::Fill(int x, int y, int width, int height, Rgb color) {
  const int x0 = std::max(x, 0), x1 = std::min(x + width, _width);
  const int y0 = std::max(y, 0), y1 = std::min(y + height, _height);
  for (int row = y0; row < y1; ++row) {
    for (int column = x0; column < x1; ++column) {
      std::uint8_t* pixel = &_pixels[(static_cast<std::size_t>(row) * _width + column) * 3];
      pixel[0] = color[0];
      pixel[1] = color[1];
      pixel[2] = color[2];
    }
  }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgb color, int thickness) {
  // Bresenham's walk, a square of the thickness at every step.
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // An odd thickness is centred on the line; an even one reaches one pixel further right and down,
  // so 2 covers the line's own pixel and the next.
  const int half = (thickness - 1) / 2;
  int error = dx + dy;
  while (true) {
    Fill(x0 - half, y0 - half, thickness, thickness, color);
    if (x0 == x1 && y0 == y1) return;
    // Both tests use the error from before this step, so one pass can move in x and y together.
    // From (0,0) to (3,1) the error starts at 2 and the walk visits (0,0), (1,0), (2,1) and (3,1).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void Canvas::Dot(int x, int y, int radius, Rgb color) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy <= radius * radius) Fill(x + dx, y + dy, 1, 1, color);
    }
  }
}

// x and y are the top left corner of the first glyph. Only lit pixels are painted, so whatever is
// behind the text shows through.
void Canvas::Text(int x, int y, std::string_view text, Rgb color, int scale) {
  for (const char c : text) {
    const Glyph& glyph = GlyphFor(c);
    for (int row = 0; row < GLYPH_HEIGHT; ++row) {
      for (int column = 0; column < GLYPH_WIDTH; ++column) {
        if (glyph.rows[row] & (0x10 >> column))
          Fill(x + column * scale, y + row * scale, scale, scale, color);
      }
    }
    x += GLYPH_ADVANCE * scale;
  }
}

// Leaves out the blank column after the last glyph so that centred and right-aligned labels line
// up: 5 characters at scale 3 take (5 * 6 - 1) * 3 = 87 pixels.
int Canvas::TextWidth(std::string_view text, int scale) {
  return text.empty() ? 0 : (static_cast<int>(text.size()) * GLYPH_ADVANCE - 1) * scale;
}

int Canvas::TextHeight(int scale) { return GLYPH_HEIGHT * scale; }

Canvas DrawBalanceChart(const std::vector<Summary>& rows, const Targets& targets) {
  std::vector<int> levels;
  std::vector<float> skills;
  // Starting from the target's upper limit keeps the whole band on the axis even when the races
  // were shorter.
  double longest = targets.raceMax;
  for (const Summary& row : rows) {
    // Levels and skills keep the order in which they first appear, with no sorting, so the order
    // of the rows sets the order along the axis and in the legend.
    if (std::find(levels.begin(), levels.end(), row.level) == levels.end()) levels.push_back(row.level);
    if (std::find(skills.begin(), skills.end(), row.skill) == skills.end()) skills.push_back(row.skill);
    if (row.raceSeconds) longest = std::max(longest, row.raceSeconds->q3);
  }
  Canvas canvas(CHART_WIDTH, CHART_HEIGHT, WHITE);
  if (levels.empty()) {
    canvas.Text(40, 40, "NO RACES", INK, 3);
    return canvas;
  }
  const int left = 90, width = CHART_WIDTH - left - 40;
  DrawLegend(canvas, skills, CHART_WIDTH - 40, 16);
  DrawWinRates(canvas, {left, 100, width, 320, 0.0, 100.0}, rows, levels, skills);
  // Leaves at least 5 seconds above the longest upper quartile and ends on a multiple of 10, so
  // the last gridline meets the panel's top: 42 gives 50, and 46 gives 60.
  const double top = std::ceil((longest + 5.0) / 10.0) * 10.0;
  DrawRaceTimes(canvas, {left, 580, width, 320, 0.0, top}, rows, levels, skills, targets);
  return canvas;
}

void WritePng(const std::filesystem::path& path, const Canvas& canvas) {
  // Zeroed first because libpng's simplified API expects the fields that are not set here to be
  // null or zero.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.Width());
  image.height = static_cast<png_uint_32>(canvas.Height());
  image.format = PNG_FORMAT_RGB;
  const std::string name = path.string();
  // The row stride of 0 tells libpng that rows are packed without padding, which matches the 3
  // bytes a pixel of the canvas. Failure is reported by throwing, with libpng's own message when
  // it left one.
  if (!png_image_write_to_file(&image, name.c_str(), 0, canvas.Pixels().data(), 0, nullptr)) {
    const std::string why = image.message[0] ? image.message : "unknown error";
    png_image_free(&image);
    throw std::runtime_error("cannot write " + name + ": " + why);
  }
}

}  // namespace Tolvane::Balance
