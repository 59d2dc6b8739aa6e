#pragma once
// The balance chart: the player's win rate and the race time per level, one colour per skill,
// drawn into a picture of our own (axes, grid, a small built-in bitmap font) and written as PNG.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/balance_report.h"

namespace Tolvane::Balance {

using Rgb = std::array<std::uint8_t, 3>;

// Pixels in rows from the top, three bytes each.
class Canvas {
 public:
  Canvas(int width, int height, Rgb background);

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  Rgb At(int x, int y) const;

  // Everything is clipped to the canvas.
  void Fill(int x, int y, int width, int height, Rgb color);
  void Line(int x0, int y0, int x1, int y1, Rgb color, int thickness = 1);
  void Dot(int x, int y, int radius, Rgb color);
  // Letters are drawn as capitals; a character the font lacks shows as a question mark.
  void Text(int x, int y, std::string_view text, Rgb color, int scale = 2);
  static int TextWidth(std::string_view text, int scale = 2);
  static int TextHeight(int scale = 2);

 private:
  int _width;
  int _height;
  std::vector<std::uint8_t> _pixels;
};

inline constexpr int CHART_WIDTH = 1200;
inline constexpr int CHART_HEIGHT = 1000;

// Levels and skills in the order the rows first name them.
Canvas DrawBalanceChart(const std::vector<Summary>& rows, const Targets& targets);

// Throws std::runtime_error naming the path when the file cannot be written.
void WritePng(const std::filesystem::path& path, const Canvas& canvas);

}  // namespace Tolvane::Balance
