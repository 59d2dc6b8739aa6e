/*
 * Parses colour text by packing its hex digits into one 0xRRGGBBAA word, which FromRgba32 then
 * splits into channels.
 */
#include "engine/math/color.h"

namespace Engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : hex) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  // Six digits carry no alpha, so full opacity is appended: "FF8000" becomes 0xFF8000FF.
  if (hex.size() == 6) value = (value << 8) | 0xFFu;
  return FromRgba32(value);
}

}  // namespace Engine
