#pragma once
// A size in pixels (or window units, where said).
namespace Tolvane::App {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

}  // namespace Tolvane::App
