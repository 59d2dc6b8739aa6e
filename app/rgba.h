#pragma once
// A colour as the renderer takes it: linear 0..1 channels, straight (not premultiplied) alpha.
namespace Tolvane::App {

struct Rgba {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr bool operator==(const Rgba&) const = default;
};

}  // namespace Tolvane::App
