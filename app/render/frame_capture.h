#pragma once
// Reading the back buffer and writing it as a PNG: screenshots for people and pictures for tests.
// The PNG is compressed by libpng, so a mostly flat frame makes a small file.
#include <cstdint>
#include <string>
#include <vector>

#include "app/render/gl_api.h"
#include "app/interface/pixel_size.h"

namespace Tolvane::App {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top

  // The pixel at (x, y) with y from the bottom, as the engine counts screen positions.
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
  }
};

// The frame drawn so far (call before swapping: afterwards the back buffer is undefined).
Image ReadFramebuffer(const GlApi& gl, PixelSize size);
// Throws std::runtime_error naming the path when there is no picture or the file cannot be
// written.
void WritePng(const std::string& path, const Image& image);
// An RGBA picture from a PNG file; throws std::runtime_error naming the path when the file is
// missing or is no PNG.
Image ReadPng(const std::string& path);

}  // namespace Tolvane::App
